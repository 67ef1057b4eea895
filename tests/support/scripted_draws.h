#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "model/random.h"

// A uniform source that hands out scripted values as they stand, whatever their bound, then
// carries on from a real generator. It counts every draw and keeps the bound of each scripted one.
class ScriptedDraws {
public:
    explicit ScriptedDraws(std::vector<std::uint32_t> values = {}) { script(std::move(values)); }

    // The next draws return `values`; the bounds kept so far are forgotten.
    void script(std::vector<std::uint32_t> values) {
        scripted_ = std::move(values);
        next_ = 0;
        bounds_.clear();
    }

    std::uint32_t below(std::uint32_t n) {
        ++draws_;
        if (next_ < scripted_.size()) {
            bounds_.push_back(n);
            return scripted_[next_++];
        }
        return engine_.below(n);
    }

    void seedFromClock() {
        ++clockSeeds_;
        engine_.seedFromClock();
    }

    std::uint64_t draws() const { return draws_; }
    int clockSeeds() const { return clockSeeds_; }
    // The bound each scripted draw was asked with, in order.
    const std::vector<std::uint32_t>& bounds() const { return bounds_; }

private:
    wealth::Random engine_;
    std::vector<std::uint32_t> scripted_;
    std::size_t next_ = 0;
    std::vector<std::uint32_t> bounds_;
    std::uint64_t draws_ = 0;
    int clockSeeds_ = 0;
};
