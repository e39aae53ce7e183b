#include "platform/tween/KeyCurve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rimshot::testing {
namespace {

struct CurveCase {
    std::string name;
    KeyCurve curve;
    float time;
    float expected;
};

// A key reads time, value, in tangent, out tangent. Flat tangents give 3t^2 - 2t^3, so at 0.25 the
// value is 0.1875 - 0.03125 = 0.15625.
const KeyCurve kSmoothStep{{0, 0, 0, 0}, {1, 1, 0, 0}};
// Tangents equal to the slope of a straight line, on a segment two units long.
const KeyCurve kLongLine{{0, 0, 1, 1}, {2, 2, 1, 1}};
// Uneven spacing and values above and below 1 make a wrong choice of segment show up at the inner
// keys.
const KeyCurve kSpawn{{0, 0, 2, 2},
                      {0.45f, 1.14f, 0.4f, 0.4f},
                      {0.62f, 0.87f, -0.1f, -0.1f},
                      {0.74f, 1.02f, 0.2f, 0.2f},
                      {1, 1, 0, 0}};

TEST(KeyCurve, EvaluatesAtItsKeysBetweenThemAndBeyondThem) {
    // The long-segment rows need tangents scaled by the segment's length: at time 0.5 unscaled
    // ones would give 0.40625 instead of 0.5. Times outside the keys hold the nearest end value,
    // and a curve without keys gives 0.
    const std::vector<CurveCase> cases = {
        {"smoothstep middle", kSmoothStep, 0.5f, 0.5f},
        {"smoothstep quarter", kSmoothStep, 0.25f, 0.15625f},
        {"before the first key", kSmoothStep, -3.0f, 0.0f},
        {"after the last key", kSmoothStep, 4.0f, 1.0f},
        {"at the last key", kSmoothStep, 1.0f, 1.0f},
        {"slope tangents on a long segment stay straight", kLongLine, 0.5f, 0.5f},
        {"slope tangents at three quarters", kLongLine, 1.5f, 1.5f},
        {"inner key", kSpawn, 0.45f, 1.14f},
        {"inner key", kSpawn, 0.62f, 0.87f},
        {"single key is constant", KeyCurve{{0.5f, 3.0f, 9.0f, 9.0f}}, 0.0f, 3.0f},
        {"single key is constant", KeyCurve{{0.5f, 3.0f, 9.0f, 9.0f}}, 7.0f, 3.0f},
        {"empty curve", KeyCurve{}, 0.5f, 0.0f},
        {"keys given out of order", KeyCurve{{1, 1, 0, 0}, {0, 0, 0, 0}}, 0.5f, 0.5f},
    };
    for (const CurveCase& c : cases) {
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name << " at " << c.time;
    }
}

TEST(KeyCurve, UsesTheOutTangentOfTheLeftKeyAndTheInTangentOfTheRight) {
    // Only the tangents facing the segment count: these curves differ in the ones that face away.
    const KeyCurve rising{{0, 0, -5, 1}, {1, 1, 1, -5}};
    // The reference has slope 1 throughout, so if either -5 in the other curve were used the two
    // would part.
    const KeyCurve line{{0, 0, 1, 1}, {1, 1, 1, 1}};
    for (float t = 0.1f; t < 1.0f; t += 0.2f) {
        EXPECT_NEAR(rising.Evaluate(t), line.Evaluate(t), 1e-6f) << t;
        EXPECT_NEAR(line.Evaluate(t), t, 1e-6f) << t;
    }
}

// Walked through in order, the curve gives what a search for each time gives, bit for bit: before,
// at and between keys, past the end, and through keys that share a time.
TEST(KeyCurve, EvaluatingAscendingTimesMatchesEvaluateExactly) {
    const KeyCurve shared{{0, 0, 1, 1}, {0.5f, 1, 0, 0}, {0.5f, 2, 0, 0}, {1, 0, -1, -1}};
    for (const KeyCurve* curve : {&kSmoothStep, &kLongLine, &kSpawn, &shared}) {
        size_t next = 0;
        for (int i = -5; i <= 130; ++i) {
            const float time = static_cast<float>(i) / 100.0f;
            EXPECT_EQ(curve->EvaluateAscending(time, next), curve->Evaluate(time)) << "at " << time;
        }
    }
    size_t next = 0;
    EXPECT_EQ(KeyCurve{}.EvaluateAscending(0.5f, next), 0.0f);
}

TEST(KeyCurve, AddKeyKeepsTimeOrder) {
    KeyCurve curve;
    curve.AddKey({1, 1, 0, 0});
    curve.AddKey({0, 0, 0, 0});
    // Added last but belongs in the middle. Its value of 2 is far from the 0.5 the other two keys
    // alone would give at this time.
    curve.AddKey({0.5f, 2, 0, 0});
    ASSERT_EQ(curve.KeyCount(), 3);
    EXPECT_EQ(curve.Keys()[0].time, 0.0f);
    EXPECT_EQ(curve.Keys()[1].time, 0.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 2.0f);
}

} // namespace
} // namespace rimshot::testing
