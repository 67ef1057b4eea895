#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>

// An invariant of the unit under test. When it fails, the run stops as a crash would, so
// libFuzzer keeps the input that broke it and prints its name.
inline void require(bool holds, const char* invariant) {
    if (!holds) {
        std::fprintf(stderr, "invariant broken: %s\n", invariant);
        std::abort();
    }
}

// With FUZZ_TRACE set, a target prints what it decoded, so that a saved input can be read as the
// calls it makes.
__attribute__((format(printf, 1, 2))) inline void Trace(const char* format, ...) {
    static const bool tracing = std::getenv("FUZZ_TRACE") != nullptr;
    if (tracing) {
        std::va_list values;
        va_start(values, format);
        std::vfprintf(stderr, format, values);
        va_end(values);
    }
}

// The doubles a provider never makes up by itself: not a number, the infinities, and the
// smallest and largest magnitudes.
inline double specialValue(std::uint8_t which) {
    constexpr double Specials[] = {
        std::numeric_limits<double>::quiet_NaN(),  std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),  -0.0,
        std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max()};
    return Specials[which % std::size(Specials)];
}
