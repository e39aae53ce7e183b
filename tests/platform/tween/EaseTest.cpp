/*
 * Checks the easing functions against known values and against each other. A table pins single
 * points, a loop over the whole enum pins both ends, and the family test derives In from Out and
 * InOut from both. The last test covers the eases that are meant to leave the range from 0 to 1.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace rimshot::testing {
namespace {

// Lets loops walk the enum by number, which needs the enumerators to run from 0 to kEaseCount - 1
// without gaps.
Ease EaseAt(int index) {
    return static_cast<Ease>(index);
}

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

TEST(Ease, GivesTheStandardValues) {
    // The expected numbers follow from the formulas: OutQuint at 0.5 is 1 - 0.5^5 = 0.96875, and
    // InOutQuad at 0.75 is 1 - 2 * 0.25^2 = 0.875.
    const EaseCase cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        // Progress outside [0, 1] is held at the ends.
        {Ease::OutQuad, -1.0f, 0.0f},
        {Ease::OutQuad, 2.0f, 1.0f},
    };
    for (const EaseCase& c : cases) {
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    }
}

TEST(Ease, EveryEaseStartsExactlyAtZeroAndEndsExactlyAtOne) {
    for (int i = 0; i < kEaseCount; ++i) {
        // Compared without tolerance, so a formula that merely comes close fails: a bare 2^(10t -
        // 10) gives about 0.001 at 0.
        EXPECT_EQ(EvaluateEase(EaseAt(i), 0.0f), 0.0f) << "ease " << i;
        EXPECT_EQ(EvaluateEase(EaseAt(i), 1.0f), 1.0f) << "ease " << i;
    }
}

// Each family's In, Out and InOut are written separately; these relations catch a slip in any one of them.
TEST(Ease, InOutAndInOutOfEachFamilyAgree) {
    // Relies on the enum listing In, Out, InOut in that order for each family from InSine on. A
    // new ease placed outside such a triple would shift the families after it.
    for (int first = static_cast<int>(Ease::InSine); first < kEaseCount; first += 3) {
        const Ease in = EaseAt(first);
        const Ease out = EaseAt(first + 1);
        const Ease inOut = EaseAt(first + 2);
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            // In is Out turned by half a turn: InQuad at 0.05 is 0.0025, and OutQuad at 0.95 is
            // 0.9975.
            EXPECT_NEAR(EvaluateEase(in, t), 1.0f - EvaluateEase(out, 1.0f - t), 1e-5f) << "family " << first;
            // InOut runs In over the first half and Out over the second, each squeezed into half the range.
            const float expected = t < 0.5f ? EvaluateEase(in, 2.0f * t) / 2.0f
                                            : 0.5f + EvaluateEase(out, 2.0f * t - 1.0f) / 2.0f;
            // The usual InOut forms of Back and Elastic change the overshoot or the period instead
            // of squeezing In and Out, so here they get just the midpoint check.
            if (inOut != Ease::InOutBack && inOut != Ease::InOutElastic) {
                EXPECT_NEAR(EvaluateEase(inOut, t), expected, 1e-5f) << "family " << first << " at " << t;
            }
        }
        EXPECT_NEAR(EvaluateEase(inOut, 0.5f), 0.5f, 1e-5f) << "family " << first;
    }
}

TEST(Ease, BackOvershootsTheEndAndElasticSwingsPastIt) {
    float outBackPeak = 0.0f;
    float outElasticPeak = 0.0f;
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
        outBackPeak = std::max(outBackPeak, EvaluateEase(Ease::OutBack, t));
        outElasticPeak = std::max(outElasticPeak, EvaluateEase(Ease::OutElastic, t));
    }
    EXPECT_GT(outBackPeak, 1.05f);
    EXPECT_GT(outElasticPeak, 1.05f);
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.3f), 0.0f);
}

} // namespace
} // namespace rimshot::testing
