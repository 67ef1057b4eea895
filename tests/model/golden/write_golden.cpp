// Writes the golden tables into the folder given, normally tests/model/golden:
//   build/tests/model/write_model_golden tests/model/golden
// It runs only where long double is the x87 80-bit format, and works out every row twice, with
// countBands and with x87 arithmetic, writing nothing unless the two agree; so the tables hold
// what 80-bit arithmetic gives. The seeded runs' holdings take no floating point.

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <utility>
#include <vector>

#include "golden_tables.h"
#include "x87_reference.h"

namespace wealth {
namespace {

constexpr char Header[] =
    "# Written by tests/model/golden/write_golden.cpp on x86-64, every band count checked\n"
    "# against x87 long double; do not edit by hand.\n";

constexpr std::int32_t Widest = std::numeric_limits<std::int32_t>::max();

// Whether rounding a boundary's product to 64 bits gives an exact tie where the double scale
// made it miss one; x87 then sends that agent to the even band, which a single rounding of the
// exact product would not. `span` is a multiple of 18.
bool x87MakesTies(std::int32_t span) {
    const double scale = 9.0 / span;
    if (std::fma(scale, span, -9.0) == 0) {
        return false;  // the scale is exact, so every tie is a true one
    }
    for (int k = 0; k < BandCount - 1; ++k) {
        const long double product = static_cast<long double>(boundaryOffset(span, k)) * scale;
        if (product - std::floor(product) == 0.5L) {
            return true;
        }
    }
    return false;
}

// A multiple of 18 between about `from` and 2 `from`, at random.
std::int32_t randomSpan(Random& random, std::uint32_t from) {
    return static_cast<std::int32_t>((from + random.below(from)) / 18 * 18);
}

std::int32_t randomLowest(Random& random, std::int32_t span) {
    return static_cast<std::int32_t>(random.below(static_cast<std::uint32_t>(Widest - span) + 1));
}

// Spans that 18 divides, so every boundary is an exact tie in exact arithmetic: all of them up to
// 1800, where rounding the product to 64 bits keeps the error of the double scale; wider ones at
// random, whose products need more than 64 bits; wide ones where that rounding makes exact ties;
// and the widest there are.
std::vector<BoundaryRow> boundaryRows(BandFunction bands) {
    std::vector<std::pair<std::int32_t, std::int32_t>> cases;  // lowest, span
    for (std::int32_t span = 18; span <= 1800; span += 18) {
        cases.emplace_back(0, span);
    }
    Random random;
    random.seed(20240611);
    for (int row = 0; row < 200; ++row) {
        const std::int32_t span = randomSpan(random, std::uint32_t{1} << (11 + row % 20));
        cases.emplace_back(randomLowest(random, span), span);
    }
    for (int row = 0; row < 100; ++row) {
        std::int32_t span = randomSpan(random, std::uint32_t{1} << (11 + row % 20));
        while (!x87MakesTies(span)) {
            span = span <= Widest - 18 ? span + 18 : 18;  // past the widest, on from the narrowest
        }
        cases.emplace_back(randomLowest(random, span), span);
    }
    cases.emplace_back(0, Widest - 1);  // 18 divides 2^31 - 2
    cases.emplace_back(1, Widest - 1);
    cases.emplace_back(0, Widest);

    std::vector<BoundaryRow> rows;
    for (const auto& [lowest, span] : cases) {
        rows.push_back(boundaryRow(lowest, span, bands));
    }
    return rows;
}

std::vector<SeededRow> seededRows(BandFunction bands) {
    std::vector<SeededRow> rows;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SeededEconomy economy(seed);
        for (const std::int32_t steps : {1, 10, 100, 1000, 4000}) {
            economy.stepTo(steps);
            rows.push_back(seededRow(economy, bands));
        }
    }
    return rows;
}

template <class Row>
bool sameRows(const std::vector<Row>& model, const std::vector<Row>& x87) {
    bool same = true;
    for (std::size_t row = 0; row < model.size(); ++row) {
        if (model[row] != x87[row]) {
            std::cerr << "the model gives " << model[row] << ", x87 " << x87[row] << '\n';
            same = false;
        }
    }
    return same;
}

template <class Row>
bool write(const std::filesystem::path& file, const char* columns, const std::vector<Row>& rows) {
    std::ofstream out(file);
    out << Header << columns;
    for (const Row& row : rows) {
        out << row << '\n';
    }
    out.close();
    if (!out) {
        std::cerr << "cannot write " << file << '\n';
    }
    return bool(out);
}

int run(const std::filesystem::path& folder) {
    if (!hasX87Extended()) {
        std::cerr << "long double is not the x87 80-bit format here; run this on x86-64\n";
        return EXIT_FAILURE;
    }
    const std::vector<BoundaryRow> boundaries = boundaryRows(countBands);
    const std::vector<SeededRow> seeded = seededRows(countBands);
    const bool boundariesAgree = sameRows(boundaries, boundaryRows(x87Bands));
    const bool seededAgree = sameRows(seeded, seededRows(x87Bands));
    if (!boundariesAgree || !seededAgree) {
        return EXIT_FAILURE;
    }
    const bool written =
        write(folder / "boundary_bands.txt", "# lowest, span, counts of bands 0 to 9\n",
              boundaries) &&
        write(folder / "seeded_runs.txt",
              "# seed, steps, digest of the holdings, counts of bands 0 to 9\n", seeded);
    return written ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace
}  // namespace wealth

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " FOLDER\n";
        return EXIT_FAILURE;
    }
    return wealth::run(argv[1]);
}
