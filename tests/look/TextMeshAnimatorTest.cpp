#include "look/TextMeshAnimator.h"

#include "platform/core/Frame.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextRenderer.h"

#include <gtest/gtest.h>

#include <string>

namespace rimshot {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
const glm::vec3 kStart{1.0f, 2.0f, 0.0f};

// The combo label as the field makes it: a text and a particle burst whose duration sets the drift.
class ComboLabel : public ::testing::Test {
protected:
    SceneObject& MakeLabel(float particleDuration) {
        SceneObject& made = scene.Instantiate([particleDuration](Scene& s) -> SceneObject& {
            SceneObject& object = s.CreateObject("Combo Text");
            object.AddComponent<TextRenderer>().text = "3x";
            auto& burst = object.AddComponent<ParticleSystem>();
            burst.duration = particleDuration;
            burst.looping = false;
            object.AddComponent<TextMeshAnimator>();
            return object;
        });
        made.transform.SetPosition(kStart);
        label = &made;
        return made;
    }

    TextMeshAnimator& Animator() const { return *label->GetComponent<TextMeshAnimator>(); }
    glm::vec4 TextColor() const { return label->GetComponent<TextRenderer>()->color; }

    // Frames until the label is gone, at most `limit`.
    int FramesUntilGone(int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            RunFrame(scene, kFrame);
            if (!label) {
                return frame;
            }
        }
        return -1;
    }

    Scene scene;
    Ref<SceneObject> label;
};

TEST_F(ComboLabel, TakesItsDurationAndTextAtCreation) {
    MakeLabel(0.7f);
    EXPECT_FLOAT_EQ(Animator().duration, 0.7f);
    EXPECT_EQ(Animator().textMesh.Get(), label->GetComponent<TextRenderer>());
}

struct DriftCase {
    const char* name;
    float sign;
    float endX;
};

class ComboLabelDrift : public ComboLabel, public ::testing::WithParamInterface<DriftCase> {};

// +1 drifts 3 units left, −1 right, over the duration, with OutQuad.
TEST_P(ComboLabelDrift, DriftsThreeUnitsAwayFromTheSideOverItsDuration) {
    const DriftCase& c = GetParam();
    MakeLabel(0.5f);
    Animator().SetupDirection(c.sign);
    EXPECT_EQ(Animator().direction, c.sign);
    for (int i = 0; i < 15; ++i) {
        RunFrame(scene, kFrame);
    }
    EXPECT_NEAR(label->transform.Position().x, kStart.x + 0.75f * (c.endX - kStart.x), 0.02f);
    for (int i = 0; i < 16; ++i) {
        RunFrame(scene, kFrame);
    }
    EXPECT_NEAR(label->transform.Position().x, c.endX, 1e-4f);
    EXPECT_NEAR(label->transform.Position().y, kStart.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Sides, ComboLabelDrift,
                         ::testing::Values(DriftCase{"RightSideDriftsLeft", 1.0f, kStart.x - 3.0f},
                                           DriftCase{"LeftSideDriftsRight", -1.0f, kStart.x + 3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// With no particle time, the fade to transparent black begins in the first frame and ends a second later.
TEST_F(ComboLabel, WithAZeroDurationItFadesFromItsFirstFrame) {
    MakeLabel(0.0f);
    Animator().SetupDirection(1.0f);
    RunFrame(scene, kFrame);
    RunFrame(scene, kFrame);
    EXPECT_LT(TextColor().a, 1.0f);
    EXPECT_LT(TextColor().r, 1.0f);
    EXPECT_NEAR(FramesUntilGone(120), 59, 2);
}

// It holds its color while the duration runs, then fades for a second and goes.
TEST_F(ComboLabel, FadesOnceItsDurationHasRunOut) {
    MakeLabel(0.5f);
    Animator().SetupDirection(-1.0f);
    for (int i = 0; i < 30; ++i) {
        RunFrame(scene, kFrame);
        ASSERT_EQ(TextColor(), glm::vec4(1.0f)) << "frame " << i + 1;
    }
    const int gone = FramesUntilGone(120);
    EXPECT_NEAR(gone, 62, 2);
    EXPECT_EQ(scene.tweens.ActiveCount(), 0);
}

} // namespace
} // namespace rimshot
