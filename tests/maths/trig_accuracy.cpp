// How far the game's trigonometry, and the C library's beside it, land from the correctly
// rounded result: counts of floats apart, against MPFR, one JSON line per function and
// argument set, and a total line per function.
//
//   trig_accuracy [N]        N arguments per set (2,500,000 angles, 2,000,000 pairs:
//                            10^7 arguments per function)
//   trig_accuracy --every-float
//                            sine and cosine of every finite float, checked against the
//                            C library's double sin and cos rounded to float, and against
//                            MPFR wherever that double lies within a few of its own ulps of
//                            a float midpoint (a one-off: several minutes)

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "maths/trig.h"
#include "mpfr_reference.h"
#include "trig_arguments.h"

namespace {

constexpr uint64_t SEED = 2026;

struct Tally {
    size_t arguments = 0;
    uint32_t ours_max = 0, libc_max = 0;
    size_t ours_differ = 0, libc_differ = 0;

    void add(float ours, float libc, float want) {
        arguments++;
        const uint32_t a = floats_apart(ours, want), b = floats_apart(libc, want);
        // A zero of the wrong sign is no float apart, but still a different result.
        const bool ours_same = a == 0 && std::signbit(ours) == std::signbit(want);
        const bool libc_same = b == 0 && std::signbit(libc) == std::signbit(want);
        ours_max = std::max(ours_max, ours_same ? 0 : std::max(a, 1u));
        libc_max = std::max(libc_max, libc_same ? 0 : std::max(b, 1u));
        ours_differ += !ours_same;
        libc_differ += !libc_same;
    }
    void add(const Tally& t) {
        arguments += t.arguments;
        ours_max = std::max(ours_max, t.ours_max);
        libc_max = std::max(libc_max, t.libc_max);
        ours_differ += t.ours_differ;
        libc_differ += t.libc_differ;
    }
};

void print(const char* function, const char* set, const Tally& t) {
    std::printf(
        "{\"function\": \"%s\", \"set\": \"%s\", \"arguments\": %zu, \"ours_max_ulps\": %u, "
        "\"ours_differ\": %zu, \"libc_max_ulps\": %u, \"libc_differ\": %zu}\n",
        function, set, t.arguments, t.ours_max, t.ours_differ, t.libc_max, t.libc_differ);
    std::fflush(stdout);
}

void sample(size_t per_set) {
    const struct {
        const char* name;
        float (*ours)(float);
        float (*libc)(float);
        float (*reference)(float);
    } unary[] = {
        {"sin", trig::sin, ::sinf, reference_sin},
        {"cos", trig::cos, ::cosf, reference_cos},
    };
    for (const auto& f : unary) {
        Tally total;
        for (const AngleSet set : ANGLE_SETS) {
            Tally t;
            for (const float x : angle_arguments(set, per_set, SEED)) {
                t.add(f.ours(x), f.libc(x), f.reference(x));
            }
            print(f.name, name_of(set), t);
            total.add(t);
        }
        print(f.name, "all", total);
    }
    const size_t pairs = per_set * 4 / 5;
    Tally total;
    for (const PairSet set : PAIR_SETS) {
        Tally t;
        for (const Pair p : pair_arguments(set, pairs, SEED)) {
            t.add(trig::atan2(p.y, p.x), ::atan2f(p.y, p.x), reference_atan2(p.y, p.x));
        }
        print("atan2", name_of(set), t);
        total.add(t);
    }
    print("atan2", "all", total);
}

// The float nearest the exact value, from the C library's double result (within a double
// ulp of it) when that lies clear of every float midpoint; from MPFR otherwise.
float checked_nearest(double approx, float x, float (*reference)(float), size_t& referred) {
    const float f = float(approx);
    const double above = (double(f) + std::nextafterf(f, INFINITY)) / 2;  // exact midpoints
    const double below = (double(f) + std::nextafterf(f, -INFINITY)) / 2;
    const double margin = 4 * (std::nextafter(std::fabs(approx), INFINITY) - std::fabs(approx));
    if (std::fabs(approx - above) <= margin || std::fabs(approx - below) <= margin) {
        referred++;
        return reference(x);
    }
    return f;
}

void every_float() {
    struct Result {
        size_t finite = 0, sin_differ = 0, cos_differ = 0, referred = 0;
    };
    const unsigned workers = std::max(1u, std::thread::hardware_concurrency());
    std::vector<Result> results(workers);
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; w++) {
        threads.emplace_back([w, workers, &results] {
            Result& r = results[w];
            for (uint64_t bits = w; bits <= UINT32_MAX; bits += workers) {
                const float x = std::bit_cast<float>(uint32_t(bits));
                if (!std::isfinite(x)) continue;
                r.finite++;
                const float s = checked_nearest(std::sin(double(x)), x, reference_sin, r.referred);
                const float c = checked_nearest(std::cos(double(x)), x, reference_cos, r.referred);
                r.sin_differ += std::bit_cast<uint32_t>(trig::sin(x)) != std::bit_cast<uint32_t>(s);
                r.cos_differ += std::bit_cast<uint32_t>(trig::cos(x)) != std::bit_cast<uint32_t>(c);
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    Result total;
    for (const Result& r : results) {
        total.finite += r.finite;
        total.sin_differ += r.sin_differ;
        total.cos_differ += r.cos_differ;
        total.referred += r.referred;
    }
    std::printf(
        "{\"every_finite_float\": %zu, \"sin_differ\": %zu, \"cos_differ\": %zu, "
        "\"checked_with_mpfr\": %zu}\n",
        total.finite, total.sin_differ, total.cos_differ, total.referred);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--every-float") == 0) {
        every_float();
        return 0;
    }
    sample(argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 2500000);
    return 0;
}
