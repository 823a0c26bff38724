// Both sounds decode from the embedded bytes as OGG Vorbis the way the game loads them
// (no audio device is needed to decode), and have the shape their use asks for.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "embedded.h"
#include "raylib.h"

EMBEDDED_ASSET(asset_talk_ogg)
EMBEDDED_ASSET(asset_jump_ogg)

namespace {

// One channel of a decoded sound, as floats in -1..1.
struct Samples {
    Wave wave{};
    std::vector<float> left;

    explicit Samples(std::span<const unsigned char> ogg) {
        wave = LoadWaveFromMemory(".ogg", ogg.data(), static_cast<int>(ogg.size()));
        if (wave.data == nullptr || wave.channels == 0) return;
        float* all = LoadWaveSamples(wave);
        for (unsigned i = 0; i < wave.frameCount; ++i)
            left.push_back(all[i * wave.channels]);
        UnloadWaveSamples(all);
    }
    Samples(const Samples&) = delete;
    Samples& operator=(const Samples&) = delete;
    ~Samples() { UnloadWave(wave); }

    double seconds() const { return double(wave.frameCount) / wave.sampleRate; }
    float peak(size_t from, size_t to) const {
        float p = 0;
        for (size_t i = from; i < to; ++i)
            p = std::max(p, std::abs(left[i]));
        return p;
    }
    int zero_crossings(size_t from, size_t to) const {
        int n = 0;
        for (size_t i = from + 1; i < to; ++i)
            n += (left[i - 1] < 0) != (left[i] < 0);
        return n;
    }
};

struct SoundCase {
    const char* name;
    std::span<const unsigned char> (*bytes)();
    double longest_seconds;
};

// The dialogue blip restarts every sixth frame (0.1 s): it must be over by then.
const SoundCase SOUNDS[] = {
    {"talk", asset_talk_ogg_bytes, 0.1},
    {"jump", asset_jump_ogg_bytes, 0.5},
};

TEST(Sounds, DecodeAsShortStereoClips) {
    for (const SoundCase& c : SOUNDS) {
        SCOPED_TRACE(c.name);
        const auto bytes = c.bytes();
        ASSERT_GE(bytes.size(), 4u);
        EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(bytes.data()), 4), "OggS");
        Samples s(bytes);
        ASSERT_NE(s.wave.data, nullptr);
        EXPECT_EQ(s.wave.channels, 2u);
        EXPECT_EQ(s.wave.sampleRate, 44100u);
        EXPECT_GT(s.wave.frameCount, 0u);
        EXPECT_LE(s.seconds(), c.longest_seconds);
        EXPECT_GE(s.seconds(), 0.03);
    }
}

// A clip that starts or stops at full level clicks; these fade in and out.
TEST(Sounds, StartAndEndInSilenceAndStaySoft) {
    for (const SoundCase& c : SOUNDS) {
        SCOPED_TRACE(c.name);
        Samples s(c.bytes());
        ASSERT_GT(s.left.size(), 200u);
        const size_t n = s.left.size();
        EXPECT_LT(s.peak(0, 20), 0.03f);
        EXPECT_LT(s.peak(n - 20, n), 0.03f);
        const float loudest = s.peak(0, n);
        EXPECT_GT(loudest, 0.1f);  // audible
        EXPECT_LT(loudest, 0.6f);  // and never harsh
    }
}

TEST(Sounds, JumpRisesInPitch) {
    Samples s(asset_jump_ogg_bytes());
    const size_t third = s.left.size() / 3;
    ASSERT_GT(third, 0u);
    const int early = s.zero_crossings(0, third);
    const int late = s.zero_crossings(2 * third, 3 * third);
    EXPECT_GT(late, early * 3 / 2) << early << " then " << late;
}

}  // namespace
