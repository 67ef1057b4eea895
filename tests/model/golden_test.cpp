#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

#include "golden/golden_tables.h"
#include "golden/x87_reference.h"
#include "model/bands.h"

// The tables in tests/model/golden were written on x86-64 by golden/write_golden.cpp, which
// checks each row against x87 long double first. Every CPU must give the same rows from the
// integer code alone; where there is an x87 unit the stored rows are checked against it again.

namespace wealth {
namespace {

const std::filesystem::path Tables = WEALTHSIM_GOLDEN_DIR;

std::vector<BoundaryRow> recomputed(const std::vector<BoundaryRow>& stored, BandFunction bands) {
    std::vector<BoundaryRow> rows;
    for (const BoundaryRow& row : stored) {
        rows.push_back(boundaryRow(row.lowest, row.span, bands));
    }
    return rows;
}

std::vector<SeededRow> recomputed(const std::vector<SeededRow>& stored, BandFunction bands) {
    std::vector<SeededRow> rows;
    std::optional<SeededEconomy> economy;
    for (const SeededRow& row : stored) {
        if (!economy || economy->seed() != row.seed || economy->step() > row.steps) {
            economy.emplace(row.seed);
        }
        economy->stepTo(row.steps);
        rows.push_back(seededRow(*economy, bands));
    }
    return rows;
}

// Names at most twenty rows that differ, so a broken build shows which cases moved without
// printing the whole table.
template <class Row>
void expectSameRows(const std::vector<Row>& computed, const std::vector<Row>& stored) {
    ASSERT_EQ(computed.size(), stored.size());
    int differing = 0;
    for (std::size_t row = 0; row < stored.size(); ++row) {
        if (computed[row] != stored[row] && ++differing <= 20) {
            ADD_FAILURE() << "row " << row + 1 << "\n  stored:   " << stored[row]
                          << "\n  computed: " << computed[row];
        }
    }
    EXPECT_EQ(differing, 0) << "rows that differ, of " << stored.size();
}

class GoldenTables : public testing::Test {
protected:
    void SetUp() override {
        boundaries_ = readGoldenRows<BoundaryRow>(Tables / "boundary_bands.txt");
        seeded_ = readGoldenRows<SeededRow>(Tables / "seeded_runs.txt");
        // The whole tables, not a truncated or missing file that would check nothing.
        ASSERT_EQ(boundaries_.size(), 403u);
        ASSERT_EQ(seeded_.size(), 100u);
    }

    std::vector<BoundaryRow> boundaries_;
    std::vector<SeededRow> seeded_;
};

TEST_F(GoldenTables, BandCountsOnBoundariesAsStored) {
    expectSameRows(recomputed(boundaries_, countBands), boundaries_);
}

TEST_F(GoldenTables, SeededRunsGiveStoredHoldingsAndBands) {
    expectSameRows(recomputed(seeded_, countBands), seeded_);
}

TEST_F(GoldenTables, StoredBandCountsAreWhatX87Gives) {
    if (!hasX87Extended()) {
        GTEST_SKIP() << "long double is not the x87 80-bit format rounding to nearest";
    }
    expectSameRows(recomputed(boundaries_, x87Bands), boundaries_);
    expectSameRows(recomputed(seeded_, x87Bands), seeded_);
}

}  // namespace
}  // namespace wealth
