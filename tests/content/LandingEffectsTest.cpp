// The effects the field places around a landing, on the real scene.

#include "Scenario.h"

#include "field/Platform.h"
#include "field/PlatformManager.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextRenderer.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace rimshot::testing {
namespace {

struct LabelCase {
    const char* name;
    float platformX;
    float side; // −1: the label stands left of the platform, +1: right of it
};

class ComboLabel : public ::testing::TestWithParam<LabelCase> {};

TEST_P(ComboLabel, ShowsTheMultiplierHalfAPlatformTowardTheMiddleAndDriftsOnThatWay) {
    const LabelCase& c = GetParam();
    Scenario run;
    run.StartRun();
    PlatformManager& field = run.Field();
    Platform& current = *field.currentPlatform;
    glm::vec3 at = current.GetTransform().Position();
    // Only x changes, since the side the label takes depends on where the platform stands across
    // the field.
    at.x = c.platformX;
    current.GetTransform().SetPosition(at);

    field.SpawnComboText(3);
    SceneObject* label = run.GetScene().Find("Combo Text");
    ASSERT_NE(label, nullptr);
    const TextRenderer* text = label->GetComponent<TextRenderer>();
    EXPECT_EQ(text->text, "3x");
    EXPECT_EQ(text->SortingLayerName(), "Combo");
    EXPECT_EQ(text->sortingOrder, 1);
    const float startX = label->transform.Position().x;
    // The label stands half a platform width to the given side: for platformX 2 and side −1 that
    // is 2 − Width() / 2. A platform exactly in the middle counts as standing right, so its label
    // goes left.
    EXPECT_FLOAT_EQ(startX, c.platformX + c.side * current.Width() * 0.5f);
    run.Step(30);
    // Multiplying by side makes the drift positive for either direction, so one bound serves all
    // the cases.
    EXPECT_GT((label->transform.Position().x - startX) * c.side, 2.0f)
        << "it drifts on toward the middle and beyond";
}

INSTANTIATE_TEST_SUITE_P(Sides, ComboLabel,
                         ::testing::Values(LabelCase{"Right", 2.0f, -1.0f}, LabelCase{"Left", -2.0f, 1.0f},
                                           LabelCase{"Middle", 0.0f, -1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Drops, ALandingEmitsFourToSixAndLargerDropsFlySlower) {
    Scenario run;
    run.StartRun();
    PlatformManager& field = run.Field();
    ParticleSystem& drops = *field.dropEmitter;
    // A fixed start speed leaves size as the only thing the expected speed depends on.
    drops.startSpeed = 4.0f;
    for (const float size : {0.1f, 0.25f, 0.5f, 0.8f}) {
        // Without this the count would include drops of the previous size.
        drops.Clear();
        drops.startSize = size;
        // The upper bound is exclusive, so 4 and 7 give 4, 5 or 6 drops.
        field.EmitParticles(4, 7);
        ASSERT_GE(drops.ParticleCount(), 4);
        ASSERT_LE(drops.ParticleCount(), 6);
        // Speed × lerp(1, 0.1, 2 × size): a drop of size 0.5 or more keeps a tenth.
        const float expected = 4.0f * (1.0f - 0.9f * std::min(1.0f, 2.0f * size));
        // With start speed 4, the sizes 0.1, 0.25, 0.5 and 0.8 give speeds of 3.28, 2.2, 0.4 and
        // 0.4.
        for (const Particle& drop : drops.Particles()) {
            EXPECT_NEAR(glm::length(drop.velocity), expected, 1e-4f) << "size " << size;
        }
    }
}

} // namespace
} // namespace rimshot::testing
