// Two doubles worked on at once: the points of one arc do not depend on each
// other, so their loops take them in pairs. This is the compilers' vector
// extension (GCC and clang); where the target has no vector unit the
// compiler does it lane by lane. Every lane sees the same operations in the
// same order as one double would, so the results do not depend on it.
#pragma once

#include <cstring>

namespace model {

using Lanes = double __attribute__((vector_size(16)));
// What a comparison of Lanes gives: all bits set in a lane where it holds.
using LaneMask = long long __attribute__((vector_size(16)));

inline Lanes loadLanes(const double* p) {
  Lanes v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void storeLanes(double* p, Lanes v) { std::memcpy(p, &v, sizeof v); }

// The same value in every lane, a comparison and a choice by it, written
// alike for one double and for Lanes, so that one formula serves both.
template <typename T>
T splat(double v);
template <>
inline double splat<double>(double v) {
  return v;
}
template <>
inline Lanes splat<Lanes>(double v) {
  return Lanes{v, v};
}
inline bool lessOrEqual(double a, double b) { return a <= b; }
inline LaneMask lessOrEqual(Lanes a, Lanes b) { return reinterpret_cast<LaneMask>(a <= b); }
inline bool lessThan(double a, double b) { return a < b; }
inline LaneMask lessThan(Lanes a, Lanes b) { return reinterpret_cast<LaneMask>(a < b); }
inline bool equal(double a, double b) { return a == b; }
inline LaneMask equal(Lanes a, Lanes b) { return reinterpret_cast<LaneMask>(a == b); }
inline bool notEqual(double a, double b) { return a != b; }
inline LaneMask notEqual(Lanes a, Lanes b) { return reinterpret_cast<LaneMask>(a != b); }
inline bool both(bool a, bool b) { return a && b; }
inline LaneMask both(LaneMask a, LaneMask b) { return a & b; }
// a where `mask` is set, b elsewhere.
inline double select(bool mask, double a, double b) { return mask ? a : b; }
inline Lanes select(LaneMask mask, Lanes a, Lanes b) { return mask ? a : b; }
// Whether the mask is set in every lane.
inline bool allLanes(bool mask) { return mask; }
inline bool allLanes(LaneMask mask) { return (mask[0] & mask[1]) != 0; }

// A function of one double (a library function) taken in every lane.
template <typename F>
inline double eachLane(double v, F f) {
  return f(v);
}
template <typename F>
inline Lanes eachLane(Lanes v, F f) {
  return Lanes{f(v[0]), f(v[1])};
}

}  // namespace model
