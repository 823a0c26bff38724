// The game's correctly rounded sine, cosine and atan2 beside the C library's sinf, cosf and
// atan2f, on the same arguments: angles and position differences as play makes them, and
// any finite float. Time per call, over a table of 4096 arguments.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "maths/trig.h"
#include "trig_arguments.h"

namespace {

constexpr size_t TABLE = 4096;
constexpr uint64_t SEED = 7;

using Unary = float (*)(float);
using Binary = float (*)(float, float);

float libc_sin(float x) {
    return ::sinf(x);
}
float libc_cos(float x) {
    return ::cosf(x);
}
float libc_atan2(float y, float x) {
    return ::atan2f(y, x);
}

void unary(benchmark::State& state, Unary f, AngleSet set) {
    const std::vector<float> xs = angle_arguments(set, TABLE, SEED);
    for (auto _ : state) {
        for (const float x : xs)
            benchmark::DoNotOptimize(f(x));
    }
    state.SetItemsProcessed(int64_t(state.iterations() * xs.size()));
}

void binary(benchmark::State& state, Binary f, PairSet set) {
    const std::vector<Pair> ps = pair_arguments(set, TABLE, SEED);
    for (auto _ : state) {
        for (const Pair p : ps)
            benchmark::DoNotOptimize(f(p.y, p.x));
    }
    state.SetItemsProcessed(int64_t(state.iterations() * ps.size()));
}

BENCHMARK_CAPTURE(unary, sin_ours_play, trig::sin, AngleSet::play);
BENCHMARK_CAPTURE(unary, sin_libc_play, libc_sin, AngleSet::play);
BENCHMARK_CAPTURE(unary, cos_ours_play, trig::cos, AngleSet::play);
BENCHMARK_CAPTURE(unary, cos_libc_play, libc_cos, AngleSet::play);
BENCHMARK_CAPTURE(binary, atan2_ours_screen, trig::atan2, PairSet::on_screen);
BENCHMARK_CAPTURE(binary, atan2_libc_screen, libc_atan2, PairSet::on_screen);
BENCHMARK_CAPTURE(unary, sin_ours_any, trig::sin, AngleSet::any_float);
BENCHMARK_CAPTURE(unary, sin_libc_any, libc_sin, AngleSet::any_float);
BENCHMARK_CAPTURE(unary, cos_ours_any, trig::cos, AngleSet::any_float);
BENCHMARK_CAPTURE(unary, cos_libc_any, libc_cos, AngleSet::any_float);
BENCHMARK_CAPTURE(binary, atan2_ours_any, trig::atan2, PairSet::any_float);
BENCHMARK_CAPTURE(binary, atan2_libc_any, libc_atan2, PairSet::any_float);

}  // namespace

BENCHMARK_MAIN();
