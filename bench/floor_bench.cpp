// The floor of a pass of eight elements at 100 points: the divisions it
// cannot do without. Each point of the chain of the evaluation benchmark
// takes 15 of them (a quotient at every element; tanh at each of the three
// lines; the loss of the two lossy ones; the factor of the two stubs), and
// the points do not depend on each other, so nothing can be faster than
// 100 x 15 independent double divisions, done as wide as the processor's
// vector unit goes. The pass is reported as a multiple of this kernel.
#include <benchmark/benchmark.h>

#include <cstring>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

constexpr int kRows = 100;      // the points of the pass
constexpr int kDivisions = 15;  // per point, over its chain of eight elements

// Numerators and denominators of every division, a division's points side
// by side, and the quotients, all kept.
struct Divisions {
  alignas(64) double num[kDivisions][kRows];
  alignas(64) double den[kDivisions][kRows];
  alignas(64) double quotient[kDivisions][kRows];
};

Divisions makeDivisions() {
  Divisions d{};
  for (int i = 0; i < kDivisions; ++i)
    for (int j = 0; j < kRows; ++j) {
      d.num[i][j] = 1.0 + 0.01 * j + i;
      d.den[i][j] = 1.5 + 0.003 * (i + 1) * (j + 1);  // in the range of the pass's denominators
    }
  return d;
}

// V: doubles of the widest vector the kernel is compiled for; the last
// points that fill no V are divided one by one.
template <typename V>
[[gnu::always_inline]] inline void divideAll(Divisions& d) {
  constexpr int kLanes = sizeof(V) / sizeof(double);
  for (int i = 0; i < kDivisions; ++i) {
    int j = 0;
    for (; j + kLanes <= kRows; j += kLanes) {
      V n, m;
      std::memcpy(&n, &d.num[i][j], sizeof n);
      std::memcpy(&m, &d.den[i][j], sizeof m);
      const V q = n / m;
      std::memcpy(&d.quotient[i][j], &q, sizeof q);
    }
    for (; j < kRows; ++j) d.quotient[i][j] = d.num[i][j] / d.den[i][j];
  }
}

using Doubles2 = double __attribute__((vector_size(16)));
void divide2(Divisions& d) { divideAll<Doubles2>(d); }
#if defined(__x86_64__) && defined(__GNUC__)
using Doubles4 = double __attribute__((vector_size(32)));
using Doubles8 = double __attribute__((vector_size(64)));
[[gnu::target("avx2")]] void divide4(Divisions& d) { divideAll<Doubles4>(d); }
[[gnu::target("avx512f")]] void divide8(Divisions& d) { divideAll<Doubles8>(d); }
#endif

// The widest the processor has, or at most `lanes` wide.
using Kernel = void (*)(Divisions&);
Kernel widestKernel(int lanes) {
#if defined(__x86_64__) && defined(__GNUC__)
  __builtin_cpu_init();
  if (lanes >= 8 && __builtin_cpu_supports("avx512f")) return divide8;
  if (lanes >= 4 && __builtin_cpu_supports("avx2")) return divide4;
#endif
  return divide2;
}

void timedKernel(benchmark::State& state, int lanes) {
  Divisions d = makeDivisions();
  const Kernel kernel = widestKernel(lanes);
  for (auto _ : state) {
    // The inputs may have changed and the quotients are read: every
    // division is made in every round.
    benchmark::DoNotOptimize(&d);
    kernel(d);
    benchmark::ClobberMemory();
  }
  state.counters["divisions"] = kRows * kDivisions;
}

void floorOfEightElementsAt100Points(benchmark::State& state) { timedKernel(state, 8); }
BENCHMARK(floorOfEightElementsAt100Points)->Unit(benchmark::kMicrosecond);

// The same at most four lanes wide, as wide as the pass's own lanes go.
void floorOfEightElementsAt100PointsFourLanes(benchmark::State& state) { timedKernel(state, 4); }
BENCHMARK(floorOfEightElementsAt100PointsFourLanes)->Unit(benchmark::kMicrosecond);

}  // namespace

#pragma GCC diagnostic pop
