/*
 * Turns the source's uniform numbers into whole numbers in a range. SystemRandom runs a 64-bit
 * state that is seeded from the start value and the steady clock.
 */
#include "random_source.h"

#include "clock.h"

#include <algorithm>
#include <chrono>

int drawBelow(RandomSource& random, int n) {
    // An empty or negative range yields 0.
    if (n <= 0)
        return 0;
    const double r = random.uniform();
    const int k = static_cast<int>(r * n);
    // The clamp keeps r * n from ever reaching n. With n = 6 and r = 0.5, k = 3.
    return std::clamp(k, 0, n - 1);
}

int chooseAmong(RandomSource& random, int n) {
    return drawBelow(random, n) + 1;
}

SystemRandom::SystemRandom(const Clock& clock, std::uint64_t start) : clock_(clock), state_(start) {
    // Mixing in the steady clock makes generators built with the same start value differ.
    state_ ^=
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// splitmix64: small, fast and good enough for a quiz.
std::uint64_t SystemRandom::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void SystemRandom::reseed() {
    const auto seconds = static_cast<std::uint64_t>(clock_.secondsSinceMidnight());
    // next() moves the state on first, so the seconds are mixed into fresh bits.
    state_ = next() ^ (seconds * 0xD1B54A32D192ED03ull);
}

double SystemRandom::uniform() {
    // The top 53 bits scaled by 2^-53 give a double in [0, 1), which never reaches 1.
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}
