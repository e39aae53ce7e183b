#include "look/DestroyParticleSystemOnEnd.h"

#include "platform/core/Frame.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

namespace rimshot {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ParticleEffectEnd : public ::testing::Test {
protected:
    // A burst of short-lived particles: emitting for `duration`, every particle gone 0.3 s later.
    ParticleSystem& MakeEffect(float duration = 0.5f, bool looping = false) {
        SceneObject& object = scene.CreateObject("Effect");
        auto& system = object.AddComponent<ParticleSystem>();
        system.duration = duration;
        system.looping = looping;
        system.rateOverTime = 20.0f;
        system.startLifetime = 0.3f;
        effect = &object;
        object.AddComponent<DestroyParticleSystemOnEnd>();
        return system;
    }

    void RunSeconds(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            RunFrame(scene, kFrame);
        }
    }

    Scene scene;
    Ref<SceneObject> effect;
};

TEST_F(ParticleEffectEnd, TheObjectGoesOnceTheLastParticleHasDied) {
    MakeEffect();
    RunSeconds(0.65f);
    ASSERT_TRUE(effect) << "removed while particles were still alive";
    EXPECT_GT(effect->GetComponent<ParticleSystem>()->ParticleCount(), 0);
    RunSeconds(0.25f);
    EXPECT_FALSE(effect);
}

TEST_F(ParticleEffectEnd, ALoopingEffectStays) {
    MakeEffect(0.5f, true);
    RunSeconds(5.0f);
    EXPECT_TRUE(effect);
}

// A system that never plays is not alive, so its effect goes at its first frame.
TEST_F(ParticleEffectEnd, AnEffectThatNeverPlaysGoesAtOnce) {
    MakeEffect().playOnStart = false;
    RunFrame(scene, kFrame);
    EXPECT_FALSE(effect);
}

TEST_F(ParticleEffectEnd, AnEffectWhoseSystemWasRemovedFirstStays) {
    ParticleSystem& system = MakeEffect();
    RunSeconds(0.1f);
    scene.Destroy(system);
    RunSeconds(2.0f);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->GetComponent<ParticleSystem>(), nullptr);
}

// The system is emptied and its removal asked for between two frames: in the next frame it still
// resolves, dead, but it counts as gone already.
TEST_F(ParticleEffectEnd, ASystemBeingRemovedInTheSameFrameCountsAsGone) {
    ParticleSystem& system = MakeEffect();
    RunFrame(scene, kFrame);
    system.Stop();
    system.Clear();
    scene.Destroy(system);
    RunSeconds(0.5f);
    EXPECT_TRUE(effect);
}

TEST_F(ParticleEffectEnd, AnObjectWithoutAParticleSystemStays) {
    SceneObject& object = scene.CreateObject("Plain");
    object.AddComponent<DestroyParticleSystemOnEnd>();
    Ref<SceneObject> plain = &object;
    RunSeconds(0.5f);
    EXPECT_TRUE(plain);
}

} // namespace
} // namespace rimshot
