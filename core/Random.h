// The pseudo-random generator behind the memory fill and the noise: uniform
// values in [0, 1). The program reseeds it from the clock; tests fix a seed,
// after which every reseed starts the same sequence again.
#pragma once

#include <cstdint>
#include <random>

namespace ovr {

class Random {
public:
    Random();
    // Values in [0, 1).
    double next();
    // Reseed "from the clock": with a fixed seed set, from that seed.
    void reseedFromClock();
    void setFixedSeed(std::uint64_t seed);
    void clearFixedSeed() { fixed_ = false; }

private:
    std::mt19937_64 gen_;
    bool fixed_ = false;
    std::uint64_t seed_ = 0;
};

}  // namespace ovr
