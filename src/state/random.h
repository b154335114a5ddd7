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

  double next() { return unit(nextBits()); }
  uint64_t nextBits() { return mix(state_ += kIncrement); }
  // Takes the next `count` draws at once and gives the counter before them:
  // draw i of them (1..count) has the bits bitsAt(counter, i). Each draw's
  // counter is known beforehand, so the mixing of one need not wait for the
  // one before it.
  uint64_t take(int count) {
    const uint64_t counter = state_;
    state_ += kIncrement * static_cast<uint64_t>(count);
    return counter;
  }
  static uint64_t bitsAt(uint64_t counter, int i) { return mix(counter + kIncrement * static_cast<uint64_t>(i)); }
  // A draw's bits as next() turns them into [0, 1): their top 53 bits.
  static uint64_t top53(uint64_t bits) { return bits >> 11; }
  // The result of next() for a draw's bits: a multiple of 2^-53 below 1. The
  // 53 bits fit a signed 64-bit value, whose conversion is one instruction.
  static double unit(uint64_t bits) { return static_cast<double>(static_cast<int64_t>(top53(bits))) * 0x1.0p-53; }
  uint64_t state() const { return state_; }

 private:
  static constexpr uint64_t kIncrement = 0x9E3779B97F4A7C15ULL;
  static uint64_t mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  uint64_t state_ = kStartState;
};

}  // namespace analysis
