#include "flow/TimeManager.h"

#include "platform/core/Scene.h"

namespace rimshot {

Ref<TimeManager> TimeManager::instance;

void TimeManager::OnCreate() {
    instance = this;
    isSlowMotionOn = false;
    // The time scale outlives a scene reload; a slow motion cut short by one must not stay in force.
    SetTimeScale(GetScene(), 1.0f);
}

void TimeManager::SetTimeScale(Scene& scene, float scale) {
    scene.time.timeScale = scale;
    scene.time.fixedDeltaTime = scale * kFixedStepPerTimeScale;
}

void TimeManager::DoSlowMotion() {
    if (TimeManager* live = instance.Get()) {
        live->StartRoutine(live->SlowMotionCoroutine());
    }
}

void TimeManager::StopSlowMotion() {
    isSlowMotionOn = false;
    TimeManager* live = instance.Get();
    if (live != nullptr) {
        live->StopAllRoutines();
    }
    // Normal time comes back even without a TimeManager in the scene.
    Scene* scene = live != nullptr ? &live->GetScene() : Scene::Active();
    if (scene != nullptr) {
        SetTimeScale(*scene, 1.0f);
    }
}

Routine TimeManager::SlowMotionCoroutine() {
    co_await NextFrame();
    co_await NextFrame();
    isSlowMotionOn = true;
    SetTimeScale(GetScene(), kSlowTimeScale);
    float elapsed = 0.0f;
    co_await NextFrame();
    // Real time, so the slow motion itself is not slowed.
    elapsed += GetScene().time.unscaledDeltaTime;
    while (elapsed < kSlowMotionRealSeconds) {
        co_await NextFrame();
        elapsed += GetScene().time.unscaledDeltaTime;
    }
    SetTimeScale(GetScene(), 1.0f);
    isSlowMotionOn = false;
    co_await NextFrame();
}

} // namespace rimshot
