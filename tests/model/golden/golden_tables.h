#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/bands.h"
#include "model/population.h"
#include "model/random.h"

// Rows of the tables in tests/model/golden: results worked out once on x86-64, each band count
// checked against x87 long double before it was written, which every other CPU must reproduce.

namespace wealth {

using BandFunction = BandCounts (*)(const Holdings&);

// A population that puts agents right on the band boundaries of one span.
struct BoundaryRow {
    std::int32_t lowest;
    std::int32_t span;
    BandCounts counts;

    bool operator==(const BoundaryRow&) const = default;
};

// The economy after `steps` exchange steps from the start with a generator seeded with `seed`.
struct SeededRow {
    std::uint64_t seed;
    std::int32_t steps;
    std::uint64_t holdingsDigest;
    BandCounts counts;

    bool operator==(const SeededRow&) const = default;
};

// The offset at or just below where the boundary between band k and band k + 1 falls,
// (2k + 1) * span / 18; exactly there when 18 divides the span.
std::int32_t boundaryOffset(std::int32_t span, int k);

// Everyone at `lowest`, one agent at lowest + span and, for each of the nine boundaries between
// bands, agents at its boundaryOffset and one either side. When 18 divides the span the middle one
// is an exact tie, decided by the last bits of the product.
Holdings boundaryPopulation(std::int32_t lowest, std::int32_t span);

BoundaryRow boundaryRow(std::int32_t lowest, std::int32_t span, BandFunction bands);

class SeededEconomy {
public:
    explicit SeededEconomy(std::uint64_t seed);

    // Runs ExchangeStep until `steps` steps have been made; never goes back.
    void stepTo(std::int32_t steps);

    std::uint64_t seed() const { return seed_; }
    std::int32_t step() const { return step_; }
    const Holdings& wealth() const { return wealth_; }

private:
    std::uint64_t seed_;
    Holdings wealth_;
    std::int32_t step_ = 0;
    Random random_;
};

SeededRow seededRow(const SeededEconomy& economy, BandFunction bands);

// 64-bit FNV-1a over the holdings in agent order, each as four bytes, lowest first.
std::uint64_t holdingsDigest(const Holdings& wealth);

std::ostream& operator<<(std::ostream& out, const BoundaryRow& row);
std::istream& operator>>(std::istream& in, BoundaryRow& row);
std::ostream& operator<<(std::ostream& out, const SeededRow& row);
std::istream& operator>>(std::istream& in, SeededRow& row);

// The rows of a table file, one a line, passing over blank lines and lines starting with '#'.
// A missing file gives no rows.
template <class Row>
std::vector<Row> readGoldenRows(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<Row> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line.front() == '#') {
            continue;
        }
        std::istringstream fields(line);
        Row row;
        if (!(fields >> row)) {
            throw std::runtime_error(file.string() + ": unreadable row \"" + line + "\"");
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace wealth
