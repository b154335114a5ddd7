// Two doubles worked on at once: the points of one arc do not depend on each
// other, so their loops take them in pairs. This is the compilers' vector
// extension (GCC and clang); where the target has no vector unit the
// compiler does it lane by lane. Every lane sees the same operations in the
// same order as one double would, so the results do not depend on it.
#pragma once

#include <cstring>
#include <limits>

namespace model {

using Lanes = double __attribute__((vector_size(16)));
// What a comparison of Lanes gives: all bits set in a lane where it holds.
using LaneMask = long long __attribute__((vector_size(16)));

inline Lanes lanes(double a, double b) { return Lanes{a, b}; }
inline Lanes loadLanes(const double* p) {
  Lanes v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void storeLanes(double* p, Lanes v) { std::memcpy(p, &v, sizeof v); }

// a where `mask` is set, b elsewhere.
inline Lanes select(LaneMask mask, Lanes a, Lanes b) {
  return reinterpret_cast<Lanes>((reinterpret_cast<LaneMask>(a) & mask) | (reinterpret_cast<LaneMask>(b) & ~mask));
}
inline LaneMask lessOrEqual(Lanes a, Lanes b) { return reinterpret_cast<LaneMask>(a <= b); }

}  // namespace model
