/*
 * Builds the populations and economies behind the golden tables, reduces them to rows, and writes
 * or reads a row as space-separated fields. Counts come from the band function the caller passes
 * in, so one population can be counted by different implementations. Each reader takes the fields
 * in the order its writer puts them.
 */
#include "golden_tables.h"

#include <algorithm>
#include <iomanip>

namespace wealth {
namespace {

// Every count brings its own leading space, so row writers add no separator before the counts.
std::ostream& operator<<(std::ostream& out, const BandCounts& counts) {
    for (const std::int32_t count : counts) {
        out << ' ' << count;
    }
    return out;
}

std::istream& operator>>(std::istream& in, BandCounts& counts) {
    for (std::int32_t& count : counts) {
        in >> count;
    }
    return in;
}

}  // namespace

std::int32_t boundaryOffset(std::int32_t span, int k) {
    // Widened before multiplying, since 17 times a large span overflows 32 bits. Division drops
    // the remainder: span 100 with k = 1 gives 300 / 18 = 16.
    return static_cast<std::int32_t>((2 * k + 1) * std::int64_t{span} / 18);
}

Holdings boundaryPopulation(std::int32_t lowest, std::int32_t span) {
    Holdings wealth;
    wealth.fill(lowest);
    wealth[0] = lowest + span;
    int agent = 1;
    for (int k = 0; k < BandCount - 1; ++k) {
        const std::int64_t boundary = boundaryOffset(span, k);
        for (const std::int64_t offset : {boundary - 1, boundary, boundary + 1}) {
            // Clamping keeps small spans intact: with span 1 the first boundary is 0, and offset
            // -1 would otherwise become a new lowest holding.
            wealth[agent++] =
                lowest + static_cast<std::int32_t>(std::clamp<std::int64_t>(offset, 0, span));
        }
    }
    return wealth;
}

BoundaryRow boundaryRow(std::int32_t lowest, std::int32_t span, BandFunction bands) {
    return {lowest, span, bands(boundaryPopulation(lowest, span))};
}

SeededEconomy::SeededEconomy(std::uint64_t seed) : seed_(seed) {
    wealth_.fill(InitialWealth);
    random_.seed(seed);
}

void SeededEconomy::stepTo(std::int32_t steps) {
    // ExchangeStep itself advances step_, which ends the loop.
    while (step_ < steps) {
        ExchangeStep(wealth_, step_, random_);
    }
}

SeededRow seededRow(const SeededEconomy& economy, BandFunction bands) {
    return {economy.seed(), economy.step(), holdingsDigest(economy.wealth()),
            bands(economy.wealth())};
}

std::uint64_t holdingsDigest(const Holdings& wealth) {
    std::uint64_t digest = 0xcbf2'9ce4'8422'2325u;
    for (const std::int32_t holding : wealth) {
        const auto bits = static_cast<std::uint32_t>(holding);
        for (int byte = 0; byte < 4; ++byte) {
            // Shifting picks bytes by value, so the digest does not depend on the CPU's byte
            // order; the product wraps modulo 2^64.
            digest = (digest ^ ((bits >> (8 * byte)) & 0xFFu)) * 0x100'0000'01b3u;
        }
    }
    return digest;
}

std::ostream& operator<<(std::ostream& out, const BoundaryRow& row) {
    return out << row.lowest << ' ' << row.span << row.counts;
}

std::istream& operator>>(std::istream& in, BoundaryRow& row) {
    return in >> row.lowest >> row.span >> row.counts;
}

std::ostream& operator<<(std::ostream& out, const SeededRow& row) {
    // The width lasts for one field only, but hex and the fill character persist and must be reset
    // before the counts.
    out << row.seed << ' ' << row.steps << ' ' << std::hex << std::setw(16) << std::setfill('0')
        << row.holdingsDigest << std::dec << std::setfill(' ');
    return out << row.counts;
}

std::istream& operator>>(std::istream& in, SeededRow& row) {
    in >> row.seed >> row.steps >> std::hex >> row.holdingsDigest >> std::dec;
    return in >> row.counts;
}

}  // namespace wealth
