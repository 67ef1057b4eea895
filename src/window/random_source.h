#pragma once

#include <cstdint>

#include "model/population.h"
#include "model/random.h"

// Where the window draws its random numbers from: the colours made at creation and every exchange
// step. One virtual call per step, not per draw, so the step's own loop stays inlined.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    virtual void seedFromClock() = 0;
    virtual std::uint32_t below(std::uint32_t n) = 0;
    virtual void exchangeStep(wealth::Holdings& wealth, std::int32_t& step) = 0;
};

template <wealth::UniformSource Source>
class RandomSourceFor final : public RandomSource {
public:
    explicit RandomSourceFor(Source& source) : source_(source) {}

    void seedFromClock() override { source_.seedFromClock(); }
    std::uint32_t below(std::uint32_t n) override { return source_.below(n); }
    void exchangeStep(wealth::Holdings& wealth, std::int32_t& step) override {
        wealth::ExchangeStep(wealth, step, source_);
    }

private:
    Source& source_;
};

// The process's one generator, which the program draws from.
RandomSource& processRandomSource();
