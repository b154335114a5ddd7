// Doubles worked on several at once: the points of one arc do not depend on
// each other, so their loops take them two (Lanes) or four (Lanes4, where the
// processor has the vector unit for it) at a time. This is the compilers'
// vector extension (GCC and clang); where the target has no vector unit of
// that width the compiler does it in parts or lane by lane. Every lane sees
// the same operations in the same order as one double would, so the results
// do not depend on it.
#pragma once

#include <cstdint>
#include <cstring>

// Lanes4 values are passed only between inline functions, which the wide
// pass compiles for the vector unit as a whole: the note that their calling
// convention depends on that unit concerns none of them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

namespace model {

using Lanes = double __attribute__((vector_size(16)));
// What a comparison of Lanes gives: all bits set in a lane where it holds.
using LaneMask = long long __attribute__((vector_size(16)));

using Lanes4 = double __attribute__((vector_size(32)));
using LaneMask4 = long long __attribute__((vector_size(32)));

// The number of doubles in V (1 for a double).
template <typename V>
inline constexpr int kLaneCount = static_cast<int>(sizeof(V) / sizeof(double));

template <typename V = Lanes>
inline V loadLanes(const double* p) {
  V v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <typename V>
inline void storeLanes(double* p, V v) {
  std::memcpy(p, &v, sizeof v);
}

// The same value in every lane, a comparison and a choice by it, written
// alike for one double and for lanes, so that one formula serves all.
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
template <>
inline Lanes4 splat<Lanes4>(double v) {
  return Lanes4{v, v, v, v};
}
inline bool lessOrEqual(double a, double b) { return a <= b; }
inline LaneMask lessOrEqual(Lanes a, Lanes b) { return reinterpret_cast<LaneMask>(a <= b); }
inline bool lessThan(double a, double b) { return a < b; }
inline LaneMask lessThan(Lanes a, Lanes b) { return reinterpret_cast<LaneMask>(a < b); }
inline bool equal(double a, double b) { return a == b; }
inline LaneMask equal(Lanes a, Lanes b) { return reinterpret_cast<LaneMask>(a == b); }
inline bool notEqual(double a, double b) { return a != b; }
inline LaneMask notEqual(Lanes a, Lanes b) { return reinterpret_cast<LaneMask>(a != b); }
inline LaneMask4 lessOrEqual(Lanes4 a, Lanes4 b) { return reinterpret_cast<LaneMask4>(a <= b); }
inline LaneMask4 lessThan(Lanes4 a, Lanes4 b) { return reinterpret_cast<LaneMask4>(a < b); }
inline LaneMask4 equal(Lanes4 a, Lanes4 b) { return reinterpret_cast<LaneMask4>(a == b); }
inline LaneMask4 notEqual(Lanes4 a, Lanes4 b) { return reinterpret_cast<LaneMask4>(a != b); }
inline bool both(bool a, bool b) { return a && b; }
inline LaneMask both(LaneMask a, LaneMask b) { return a & b; }
inline LaneMask4 both(LaneMask4 a, LaneMask4 b) { return a & b; }
// a where `mask` is set, b elsewhere.
inline double select(bool mask, double a, double b) { return mask ? a : b; }
inline Lanes select(LaneMask mask, Lanes a, Lanes b) { return mask ? a : b; }
inline Lanes4 select(LaneMask4 mask, Lanes4 a, Lanes4 b) { return mask ? a : b; }
// Whether the mask is set in every lane.
// Whether both parts of a complex number (a reflection, a calculator value)
// are finite, lane by lane: x - x is 0 for every finite x and NaN for an
// infinity or NaN, so the test is a sum and one comparison, with no branch
// and the same in every lane.
template <typename T>
inline auto bothPartsFinite(T re, T im) {
  return equal((re - re) + (im - im), splat<T>(0));
}

inline bool allLanes(bool mask) { return mask; }
inline bool allLanes(LaneMask mask) { return (mask[0] & mask[1]) != 0; }
inline bool allLanes(LaneMask4 mask) { return (mask[0] & mask[1] & mask[2] & mask[3]) != 0; }
// The mask of every lane set.
template <typename V>
inline auto allSet() {
  return equal(splat<V>(0), splat<V>(0));
}

// The lanes of V from kLaneCount<V> doubles, without a trip through memory.
template <typename V>
inline V lanesFrom(const double* v);
template <>
inline Lanes lanesFrom<Lanes>(const double* v) {
  return Lanes{v[0], v[1]};
}
template <>
inline Lanes4 lanesFrom<Lanes4>(const double* v) {
  return Lanes4{v[0], v[1], v[2], v[3]};
}

// The points x and y, lane by lane, stored as x0 y0 x1 y1 ...
inline void storeInterleaved(double* p, Lanes x, Lanes y) {
  storeLanes(p, __builtin_shufflevector(x, y, 0, 2));
  storeLanes(p + 2, __builtin_shufflevector(x, y, 1, 3));
}
inline void storeInterleaved(double* p, Lanes4 x, Lanes4 y) {
  // Pairs within each half first, then the halves: no shuffle across halves of single lanes.
  const Lanes4 even = __builtin_shufflevector(x, y, 0, 4, 2, 6), odd = __builtin_shufflevector(x, y, 1, 5, 3, 7);
  storeLanes(p, __builtin_shufflevector(even, odd, 0, 1, 4, 5));
  storeLanes(p + 4, __builtin_shufflevector(even, odd, 2, 3, 6, 7));
}
// Whole numbers within the range of int32_t, lane by lane, converted and stored.
inline void storeWhole(int32_t* p, Lanes v) {
  const auto w = __builtin_convertvector(v, int32_t __attribute__((vector_size(8))));
  std::memcpy(p, &w, sizeof w);
}
inline void storeWhole(int32_t* p, Lanes4 v) {
  const auto w = __builtin_convertvector(v, int32_t __attribute__((vector_size(16))));
  std::memcpy(p, &w, sizeof w);
}

// A function of one double (a library function) taken in every lane.
template <typename F>
inline double eachLane(double v, F f) {
  return f(v);
}
template <typename F>
inline Lanes eachLane(Lanes v, F f) {
  return Lanes{f(v[0]), f(v[1])};
}
template <typename F>
inline Lanes4 eachLane(Lanes4 v, F f) {
  return Lanes4{f(v[0]), f(v[1]), f(v[2]), f(v[3])};
}

}  // namespace model

#pragma GCC diagnostic pop
