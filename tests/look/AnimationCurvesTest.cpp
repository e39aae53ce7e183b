#include "look/AnimationCurves.h"

#include <gtest/gtest.h>

#include <string>

namespace rimshot {
namespace {

constexpr float kTolerance = 1e-5f;

enum class Which { Spawn, Despawn };

KeyCurve Make(Which which) {
    return which == Which::Spawn ? AnimationCurves::GetSpawnAnimationCurve()
                                 : AnimationCurves::GetDespawnAnimationCurve();
}

struct KeyCase {
    const char* name;
    Which curve;
    float time;
    float value;
    float slope;
};

class CurveKey : public ::testing::TestWithParam<KeyCase> {};

// The curve passes through each key with the key's slope (a key's two tangents are equal, so the slope
// is the same from both sides).
TEST_P(CurveKey, PassesThroughTheKeyWithItsSlope) {
    const KeyCase& c = GetParam();
    const KeyCurve curve = Make(c.curve);
    EXPECT_NEAR(curve.Evaluate(c.time), c.value, kTolerance);
    constexpr float h = 1e-3f;
    const float before = c.time > 0.0f ? c.time - h : c.time;
    const float after = c.time < 1.0f ? c.time + h : c.time;
    const float slope = (curve.Evaluate(after) - curve.Evaluate(before)) / (after - before);
    EXPECT_NEAR(slope, c.slope, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Keys, CurveKey,
                         ::testing::Values(KeyCase{"SpawnStart", Which::Spawn, 0.0f, 0.0f, 2.0f},
                                           KeyCase{"SpawnOvershoot", Which::Spawn, 0.45f, 1.14f, 0.4f},
                                           KeyCase{"SpawnSwingBack", Which::Spawn, 0.62f, 0.87f, -0.1f},
                                           KeyCase{"SpawnSettling", Which::Spawn, 0.74f, 1.02f, 0.2f},
                                           KeyCase{"SpawnEnd", Which::Spawn, 1.0f, 1.0f, 0.0f},
                                           KeyCase{"DespawnStart", Which::Despawn, 0.0f, 0.0f, 0.0f},
                                           KeyCase{"DespawnDip", Which::Despawn, 0.26f, -0.02f, 0.2f},
                                           KeyCase{"DespawnRise", Which::Despawn, 0.38f, 0.13f, -0.1f},
                                           KeyCase{"DespawnLowest", Which::Despawn, 0.55f, -0.14f, 0.4f},
                                           KeyCase{"DespawnEnd", Which::Despawn, 1.0f, 1.0f, 2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Used as an ease, the curves hold their end values outside 0..1.
TEST(AnimationCurves, HoldTheirEndsOutsideTheUnitRange) {
    for (Which which : {Which::Spawn, Which::Despawn}) {
        const KeyCurve curve = Make(which);
        EXPECT_EQ(curve.Evaluate(-0.5f), 0.0f);
        EXPECT_EQ(curve.Evaluate(1.5f), 1.0f);
    }
}

// The spawn curve peaks near its overshoot key and dips near its swing-back key; the despawn curve's
// lowest point is near its −0.14 key.
TEST(AnimationCurves, OvershootAndWobbleWhereTheKeysSay) {
    const KeyCurve spawn = AnimationCurves::GetSpawnAnimationCurve();
    const KeyCurve despawn = AnimationCurves::GetDespawnAnimationCurve();
    float spawnPeak = 0.0f;
    float spawnDip = 2.0f;
    float despawnLow = 1.0f;
    for (int i = 0; i <= 1000; ++i) {
        const float t = static_cast<float>(i) / 1000.0f;
        if (t <= 0.55f) {
            spawnPeak = std::max(spawnPeak, spawn.Evaluate(t));
        } else if (t <= 0.7f) {
            spawnDip = std::min(spawnDip, spawn.Evaluate(t));
        }
        despawnLow = std::min(despawnLow, despawn.Evaluate(t));
    }
    EXPECT_NEAR(spawnPeak, 1.14f, 0.01f);
    EXPECT_NEAR(spawnDip, 0.87f, 0.01f);
    EXPECT_NEAR(despawnLow, -0.14f, 0.01f);
}

// Each call gives a curve of its own: changing one leaves the next untouched.
TEST(AnimationCurves, EveryCallReturnsANewCurve) {
    for (Which which : {Which::Spawn, Which::Despawn}) {
        KeyCurve changed = Make(which);
        changed.Clear();
        changed.AddKey({0.5f, 7.0f, 0.0f, 0.0f});
        const KeyCurve fresh = Make(which);
        EXPECT_EQ(fresh.KeyCount(), 5);
        EXPECT_NEAR(fresh.Evaluate(1.0f), 1.0f, kTolerance);
    }
}

} // namespace
} // namespace rimshot
