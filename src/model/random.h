#pragma once

#include <concepts>
#include <cstdint>

#include <pcg_random.hpp>

namespace wealth {

// Whatever hands out uniform integers in 0 .. n-1 for n of at least 1.
template <typename Source>
concept UniformSource = requires(Source& source, std::uint32_t n) {
    { source.below(n) } -> std::convertible_to<std::uint32_t>;
};

// Uniform integers from a PCG engine, with an unbiased bound (Lemire's multiply-and-reject).
class Random {
public:
    void seedFromClock();
    void seed(std::uint64_t value);

    // A uniform integer in 0 .. n-1; n must be at least 1.
    std::uint32_t below(std::uint32_t n) {
        std::uint64_t product = std::uint64_t{engine_()} * n;
        if (static_cast<std::uint32_t>(product) < n) [[unlikely]] {
            product = rejectBiased(product, n);
        }
        return static_cast<std::uint32_t>(product >> 32);
    }

private:
    std::uint64_t rejectBiased(std::uint64_t product, std::uint32_t n);

    pcg32 engine_;
};

// The one generator the whole program draws from.
Random& processRandom();

}  // namespace wealth
