#pragma once

#include <cstdint>

class Clock;

// Uniform numbers in [0, 1). The game reseeds from the time of day before each group of draws.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void reseed() = 0;
    virtual double uniform() = 0;
};

// Int(r * n) + 1 with r from the source: a choice among 1..n.
int chooseAmong(RandomSource& random, int n);
// Int(r * n): 0..n-1.
int drawBelow(RandomSource& random, int n);

// The game's generator. A reseed mixes the seconds into the running state instead of
// restarting it, so reseeding twice within one second still yields fresh numbers and the
// reseed-then-draw loops cannot spin on one value.
class SystemRandom final : public RandomSource {
public:
    explicit SystemRandom(const Clock& clock, std::uint64_t start = 0x9E3779B97F4A7C15ull);
    void reseed() override;
    double uniform() override;

private:
    std::uint64_t next();
    const Clock& clock_;
    std::uint64_t state_;
};
