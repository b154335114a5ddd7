// The program's own uniform generator on [0, 1): the Monte Carlo draws come
// from it. It starts from the same fixed state in every App, so the same keys
// give the same dots on every back end, and its sequence runs on from one
// Monte Carlo run to the next within a session.
#pragma once

#include <cstdint>

namespace analysis {

// SplitMix64: a 64-bit counter stepped by the golden-ratio increment and
// mixed by two multiply-xorshift rounds. Each draw takes the top 53 bits of
// the mixed value, so every result is a multiple of 2^-53 below 1.
class UniformRandom {
 public:
  static constexpr uint64_t kStartState = 0x5EED0F5A1C0DE5ULL;

  double next() { return static_cast<double>(nextBits() >> 11) * 0x1.0p-53; }
  uint64_t nextBits() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  uint64_t state() const { return state_; }

 private:
  uint64_t state_ = kStartState;
};

}  // namespace analysis
