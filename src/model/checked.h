/*
 * Adds and subtracts 32-bit integers through the compiler's overflow builtins, so a result out of
 * range throws IntegerOverflow where plain signed arithmetic would be undefined.
 */
#pragma once

#include <cstdint>

#include "errors.h"

namespace wealth {

inline std::int32_t checkedAdd(std::int32_t a, std::int32_t b) {
    std::int32_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) [[unlikely]] {
        throw IntegerOverflow();
    }
    return sum;
}

inline std::int32_t checkedSubtract(std::int32_t a, std::int32_t b) {
    std::int32_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference)) [[unlikely]] {
        throw IntegerOverflow();
    }
    return difference;
}

}  // namespace wealth
