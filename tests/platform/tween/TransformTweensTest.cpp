/*
 * Checks the helpers that tween a transform's position, scale and rotation, in local and in world
 * terms. The Stage puts the moved object under a shifted and turned parent, so local and world
 * results differ and a mix-up shows. Tests normally advance the scene's tweens directly; the
 * destruction test runs whole frames because freeing the object is part of the frame.
 */
#include "platform/tween/TransformTweens.h"
#include "platform/core/Frame.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace rimshot::testing {
namespace {

// A scene with one object under a parent that stands at (10, 0, 0), turned 45 degrees about z.
struct Stage {
    Scene scene;
    // Both objects belong to the scene. These pointers are good until the scene frees what they
    // point to.
    SceneObject* parent = nullptr;
    SceneObject* object = nullptr;

    Stage() {
        scene.Load([this](Scene& s) {
            parent = &s.CreateObject("Parent");
            parent->transform.SetLocalPosition({10, 0, 0});
            parent->transform.SetLocalEulerAngles({0, 0, 45});
            object = &s.CreateObject("Object", &parent->transform);
        });
    }
    Transform& Moved() { return object->transform; }
    Ref<Object> Owner() { return Ref<Object>(object); }
    // Moves the tweens alone, without running a frame of the scene.
    void Seconds(float seconds) { scene.tweens.Advance(seconds, seconds); }
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-4f)
        << actual.x << ", " << actual.y << ", " << actual.z;
}

void ExpectSameRotation(glm::quat actual, glm::vec3 expectedEuler) {
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between them, so 1e-5 allows about half a degree.
    EXPECT_NEAR(std::abs(glm::dot(actual, QuatFromEuler(expectedEuler))), 1.0f, 1e-5f);
}

TEST(TransformTweens, MoveInWorldOrLocalTerms) {
    Stage stage;
    // The goal is in world terms, so the local position written must undo the parent's offset and
    // its 45 degree turn.
    MoveTo(stage.scene.tweens, stage.Moved(), {12, 3, 0}, 1.0f, stage.Owner());
    stage.Seconds(1.0f);
    ExpectNear(stage.Moved().Position(), {12, 3, 0});

    MoveLocalTo(stage.scene.tweens, stage.Moved(), {1, 1, 1}, 1.0f, stage.Owner()).SetEase(Ease::Linear);
    stage.Seconds(1.0f);
    ExpectNear(stage.Moved().LocalPosition(), {1, 1, 1});
}

TEST(TransformTweens, OneCoordinateMovesAndTheOthersFollowWhateverElseSetsThem) {
    Stage stage;
    stage.Moved().SetLocalPosition({0, 0, 0});
    // Drives x alone. A tween that stored the whole position at its start would put y back to 0 in
    // the second half and lose the 7 written between.
    MoveLocalXTo(stage.scene.tweens, stage.Moved(), 4.0f, 1.0f, stage.Owner()).SetEase(Ease::Linear);
    stage.Seconds(0.5f);
    stage.Moved().SetLocalPosition({stage.Moved().LocalPosition().x, 7, 0}); // another system moves y
    stage.Seconds(0.5f);
    ExpectNear(stage.Moved().LocalPosition(), {4, 7, 0});

    // Under the turned parent a move along world y changes both local x and local y. World x is
    // noted before the step to show that it holds still.
    MoveYTo(stage.scene.tweens, stage.Moved(), -2.0f, 1.0f, stage.Owner());
    const float worldX = stage.Moved().Position().x;
    stage.Seconds(1.0f);
    EXPECT_NEAR(stage.Moved().Position().y, -2.0f, 1e-4f);
    EXPECT_NEAR(stage.Moved().Position().x, worldX, 1e-4f);
}

TEST(TransformTweens, ScaleRunsTheLocalScale) {
    Stage stage;
    // The end's z equals the starting 1, so z holds while x and y shrink.
    ScaleTo(stage.scene.tweens, stage.Moved(), {0, 0, 1}, 0.5f, stage.Owner()).SetEase(Ease::Linear);
    stage.Seconds(0.25f);
    ExpectNear(stage.Moved().LocalScale(), {0.5f, 0.5f, 1});
    stage.Seconds(0.25f);
    ExpectNear(stage.Moved().LocalScale(), {0, 0, 1});
}

TEST(TransformTweens, RotationTakesTheShortWayOrTheFullAngle) {
    Stage stage;
    stage.Moved().SetLocalEulerAngles({0, 0, 350});
    // The short way covers 20 degrees through zero; the long way would stand at 180 halfway.
    RotateLocalTo(stage.scene.tweens, stage.Moved(), {0, 0, 10}, 1.0f, stage.Owner()).SetEase(Ease::Linear);
    stage.Seconds(0.5f);
    ExpectSameRotation(stage.Moved().LocalRotation(), {0, 0, 0});
    // Lets the first tween finish, or it would still be writing the rotation while the second one
    // runs.
    stage.Seconds(0.5f);

    stage.Moved().SetLocalEulerAngles({0, 0, 0});
    // The start and the end are the same rotation, so the short way would not turn at all.
    // FullAngle runs all 360 degrees and passes 180 halfway.
    RotateLocalTo(stage.scene.tweens, stage.Moved(), {0, 0, 360}, 1.0f, stage.Owner(), RotateMode::FullAngle)
        .SetEase(Ease::Linear);
    stage.Seconds(0.5f);
    ExpectSameRotation(stage.Moved().LocalRotation(), {0, 0, 180});
    stage.Seconds(0.5f);
    ExpectSameRotation(stage.Moved().LocalRotation(), {0, 0, 0});
}

TEST(TransformTweens, RotateToWorksInWorldTerms) {
    Stage stage;
    RotateTo(stage.scene.tweens, stage.Moved(), {0, 0, 90}, 1.0f, stage.Owner());
    stage.Seconds(1.0f);
    ExpectSameRotation(stage.Moved().Rotation(), {0, 0, 90});
    ExpectSameRotation(stage.Moved().LocalRotation(), {0, 0, 45}); // under the parent's 45 degrees
}

TEST(TransformTweens, ADestroyedOwnerKillsItsTweensBeforeTheyTouchTheTransformAgain) {
    Stage stage;
    // Captured by reference, so it must outlive the tween that counts into it.
    int completions = 0;
    const Tween tween =
        MoveLocalTo(stage.scene.tweens, stage.Moved(), {5, 0, 0}, 1.0f, stage.Owner()).OnComplete([&] {
            ++completions;
        });
    stage.scene.Destroy(*stage.object);
    RunFrame(stage.scene, 1.0f / 60.0f); // still moves in the frame of its destruction, then is freed
    RunFrame(stage.scene, 1.0f / 60.0f);
    // Two frames last about 0.03 s of a one-second tween, so it cannot have ended by itself; the
    // count below shows that the kill did not complete it.
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(completions, 0);
}

} // namespace
} // namespace rimshot::testing
