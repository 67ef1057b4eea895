#pragma once

#include <cstdint>
#include <vector>

#include <pcg_random.hpp>

namespace wealth {

// Uniform integers from a PCG engine, with an unbiased bound (Lemire's multiply-and-reject).
class Random {
public:
    void seedFromClock();
    void seed(std::uint64_t value);

    // A uniform integer in 0 .. n-1; n must be at least 1.
    std::uint32_t below(std::uint32_t n) {
        if (replayNext_ < replay_.size()) [[unlikely]] {
            return nextReplayed(n);
        }
        std::uint64_t product = std::uint64_t{engine_()} * n;
        if (static_cast<std::uint32_t>(product) < n) [[unlikely]] {
            product = rejectBiased(product, n);
        }
        return static_cast<std::uint32_t>(product >> 32);
    }

    // Test seam: the next draws return these values as they stand, whatever their bound, and
    // record the bound each was asked with; once they are used up the engine takes over again.
    void replay(std::vector<std::uint32_t> values);
    const std::vector<std::uint32_t>& replayedBounds() const { return replayedBounds_; }

private:
    std::uint32_t nextReplayed(std::uint32_t n);
    std::uint64_t rejectBiased(std::uint64_t product, std::uint32_t n);

    pcg32 engine_;
    std::vector<std::uint32_t> replay_;
    std::size_t replayNext_ = 0;
    std::vector<std::uint32_t> replayedBounds_;
};

// The one generator the whole program draws from.
Random& processRandom();

}  // namespace wealth
