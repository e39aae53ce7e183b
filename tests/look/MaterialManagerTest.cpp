/*
 * Tests how the material manager picks a color set, colors its materials from it and moves on to
 * the next one. The fixture loads a scene whose builder creates the manager with numbered sets, so
 * an expected color can be worked out from a set's index. Stored preferences have to be written
 * before Load, because the current set is chosen while the scene is built. Tests then call
 * ChangeMaterial or GetNextMat and run frames to let a color change play out. Shader globals are
 * shared between tests and are reset when the fixture goes.
 */
#include "look/MaterialManager.h"

#include "platform/core/Frame.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rimshot {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Taken from the manager itself, so the tests read and write the same preference entry as the code
// under test.
constexpr std::string_view kKey = MaterialManager::ColorSetIndexPlayerPrefsKey;

// Set i: player color (i/10, 0.5, 0.5), dangerous (0.5, i/10, 0.5), the rest distinct per field.
ColorSetScriptableObject NumberedSet(int i) {
    // Keep i away from 5 when adding cases: there v is 0.5 and the player, dangerous, background
    // and ring colors all turn into the same gray, so a mix-up between them would go unnoticed.
    const float v = static_cast<float>(i) / 10.0f;
    ColorSetScriptableObject set;
    set.playerColor = {v, 0.5f, 0.5f, 1.0f};
    set.dangerousColor = {0.5f, v, 0.5f, 1.0f};
    set.backgroundColor = {0.5f, 0.5f, v, 1.0f};
    set.ringColor = {v, v, 0.5f, 1.0f};
    set.shadowColor = {v, 0.0f, 0.0f, 0.4f};
    set.grassColor = {0.0f, v, 0.0f, 1.0f};
    return set;
}

// A scene whose builder makes one material manager with `count` numbered sets; reloading it is a
// restart that keeps the preferences.
class ColorSets : public ::testing::Test {
protected:
    // The globals outlive the scene, so a start time or spread origin left by one test would
    // otherwise be seen by the next.
    ~ColorSets() override { ShaderGlobals::Reset(); }

    // The count and the grass list are captured by value because the builder runs again on a
    // reload, long after this call has returned.
    void Load(int count, std::vector<std::shared_ptr<Material>> grass = {}) {
        scene.Load([count, grass](Scene& s) {
            auto& manager = s.CreateObject("Materials").AddComponent<MaterialManager>();
            for (int i = 0; i < count; ++i) {
                manager.colorSetScriptableObjects.push_back(NumberedSet(i));
            }
            manager.grassMats = grass;
        });
    }

    // The reload is only requested here; the frame run after it is what lets the scene carry it
    // out.
    void Restart() {
        scene.RequestReload();
        RunFrame(scene, kFrame);
    }

    // Looks the manager up on each call, since a reload builds a new one and a kept reference
    // would point at the old. It needs a Load first, as the result is not checked for null.
    MaterialManager& Manager() const { return *scene.FindObjectOfType<MaterialManager>(); }

    // Adds up whole frames, so the time run can exceed the request by about a frame. Checks after
    // it should leave some margin.
    void RunSeconds(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            RunFrame(scene, kFrame);
        }
    }

    Scene scene;
};

struct StoredIndexCase {
    const char* name;
    // When false the preference is left absent and value is not used.
    bool stored;
    int value;
    int setCount;
    int index;
    int nextLine;
};

class StoredIndex : public ColorSets, public ::testing::WithParamInterface<StoredIndexCase> {};

TEST_P(StoredIndex, PicksTheCurrentSetAndTheNextLineColor) {
    const StoredIndexCase& c = GetParam();
    if (c.stored) {
        scene.prefs.SetInt(kKey, c.value);
    }
    Load(c.setCount);
    EXPECT_EQ(Manager().ColorSetIndex(), c.index);
    EXPECT_EQ(Manager().nextLineIndex, c.nextLine);
    EXPECT_EQ(Manager().playerMat->Color(), NumberedSet(c.index).playerColor);
    // The next set wraps around: with index 3 of 4 it is (3 + 1) % 4 = 0, and with a single set it
    // is that same set.
    EXPECT_EQ(Manager().nextMat->Color(), NumberedSet((c.index + 1) % c.setCount).playerColor);
}

// A stored index outside the list falls back to 0. It is neither clamped nor wrapped: 4 of 4 gives
// 0 and not 3, and 5 of 3 gives 0 although 5 % 3 is 2.
INSTANTIATE_TEST_SUITE_P(Cases, StoredIndex,
                         ::testing::Values(StoredIndexCase{"Absent", false, 0, 4, 0, 1},
                                           StoredIndexCase{"Middle", true, 2, 4, 2, 3},
                                           StoredIndexCase{"Last", true, 3, 4, 3, 0},
                                           StoredIndexCase{"PastTheEnd", true, 4, 4, 0, 1},
                                           StoredIndexCase{"Negative", true, -1, 4, 0, 1},
                                           StoredIndexCase{"ListShortened", true, 5, 3, 0, 1},
                                           StoredIndexCase{"OneSet", true, 7, 1, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// No frame is run after Load, so the colors must already be in place when the scene has been
// built.
TEST_F(ColorSets, ColorsEveryMaterialFromTheCurrentSetAtCreation) {
    scene.prefs.SetInt(kKey, 1);
    auto grass = std::make_shared<Material>("Spread");
    Load(3, {grass});
    const MaterialManager& m = Manager();
    const ColorSetScriptableObject current = NumberedSet(1);
    EXPECT_EQ(m.playerMat->Color(), current.playerColor);
    EXPECT_EQ(m.subCircleMat->Color(), current.playerColor);
    EXPECT_EQ(m.wireMat->Color(), current.playerColor);
    EXPECT_EQ(m.circleMat->Color(), current.dangerousColor);
    EXPECT_EQ(m.backgroundMat->Color(), current.backgroundColor);
    EXPECT_EQ(m.ringEmitterMat->Color(), current.ringColor);
    EXPECT_EQ(m.shadowMat->Color(), current.shadowColor);
    EXPECT_EQ(grass->Color(), current.grassColor);
    // The line emitter is the exception here: it shows the set that comes next, 1 + 1 = 2.
    EXPECT_EQ(m.lineEmitterMat->Color(), NumberedSet(2).playerColor);
    EXPECT_EQ(ShaderGlobals::GetFloat("_StartTime"), -1.0f);
}

TEST_F(ColorSets, FinishLineStoresTheNewIndexAndIntermediateLinesDoNot) {
    // Starting at the last of four sets makes the first change wrap around to 0 as well as store
    // it.
    scene.prefs.SetInt(kKey, 3);
    Load(4);
    int raised = 0;
    Manager().OnMaterialChange.Add([&raised] { ++raised; });

    Manager().ChangeMaterial(true);
    EXPECT_EQ(Manager().ColorSetIndex(), 0);
    EXPECT_EQ(scene.prefs.GetInt(kKey, -1), 0);
    // Moves the index on to 1 in memory while the preference stays at 0, so the restart below
    // returns to set 0.
    Manager().ChangeMaterial(false);
    EXPECT_EQ(Manager().ColorSetIndex(), 1);
    EXPECT_EQ(scene.prefs.GetInt(kKey, -1), 0);
    // Listeners are told about both kinds of change, stored or not.
    EXPECT_EQ(raised, 2);

    Restart();
    EXPECT_EQ(Manager().ColorSetIndex(), 0);
    EXPECT_EQ(Manager().playerMat->Color(), NumberedSet(0).playerColor);
}

TEST_F(ColorSets, NewColorsSpreadForASecondThenSettle) {
    Load(3);
    MaterialManager::expandFromPos = {1.0f, 2.0f, 0.0f, 0.0f};
    Manager().ChangeMaterial(false);
    const ColorSetScriptableObject next = NumberedSet(1);
    EXPECT_EQ(ShaderGlobals::GetVector("_ExpandFromPos"), MaterialManager::expandFromPos);
    // While the change is under way the new color sits in the expand slot and the base color stays
    // old. The line emitter does not wait and takes the new color at once.
    EXPECT_EQ(Manager().circleMat->GetColor("_ColorExpand"), next.dangerousColor);
    EXPECT_EQ(Manager().circleMat->Color(), NumberedSet(0).dangerousColor);
    EXPECT_EQ(Manager().lineEmitterMat->Color(), next.playerColor);

    // At 1.2 s the start time has left its idle value of -1 but the base color is still the old
    // one. By 2.2 s the new color has become the base and the start time is -1 again.
    RunSeconds(1.2f);
    EXPECT_GE(ShaderGlobals::GetFloat("_StartTime"), 1.0f);
    EXPECT_EQ(Manager().circleMat->Color(), NumberedSet(0).dangerousColor);

    RunSeconds(1.0f);
    EXPECT_EQ(ShaderGlobals::GetFloat("_StartTime"), -1.0f);
    EXPECT_EQ(Manager().circleMat->Color(), next.dangerousColor);
    EXPECT_EQ(Manager().playerMat->Color(), next.playerColor);
}

TEST_F(ColorSets, SecondChangeAbandonsTheFirstAndEndsWithTheNewestColors) {
    Load(3);
    Manager().ChangeMaterial(false);
    RunSeconds(0.5f);
    // Comes half a second into the first change, before that one has settled, and moves the index
    // from 1 to 2.
    Manager().ChangeMaterial(false);
    RunSeconds(1.7f);
    // The first change would have settled by now; it never does.
    EXPECT_EQ(Manager().circleMat->Color(), NumberedSet(0).dangerousColor);
    // Now 3.2 s in all and 2.7 s after the second change. The base goes straight from set 0 to set
    // 2 without ever settling on set 1.
    RunSeconds(1.0f);
    EXPECT_EQ(Manager().circleMat->Color(), NumberedSet(2).dangerousColor);
    EXPECT_EQ(ShaderGlobals::GetFloat("_StartTime"), -1.0f);
}

TEST_F(ColorSets, EachLevelLineGetsItsOwnMaterialInTheColorItWillBring) {
    Load(3);
    // Each call hands out a new material and steps the line index on, so three calls give sets 1,
    // 2 and 0 and bring the index back to 1.
    const std::shared_ptr<Material> first = Manager().GetNextMat();
    const std::shared_ptr<Material> second = Manager().GetNextMat();
    const std::shared_ptr<Material> third = Manager().GetNextMat();
    EXPECT_NE(first, second);
    EXPECT_NE(first, Manager().nextMat);
    EXPECT_EQ(first->Color(), NumberedSet(1).playerColor);
    EXPECT_EQ(first->GetColor("_ColorExpand"), NumberedSet(1).playerColor);
    EXPECT_EQ(second->Color(), NumberedSet(2).playerColor);
    EXPECT_EQ(third->Color(), NumberedSet(0).playerColor);
    EXPECT_EQ(Manager().nextLineIndex, 1);
}

// With an empty list there is no index to wrap, and a modulo by the count would divide by zero.
// Even a finish line must then store nothing, and GetNextMat must still return a usable material.
TEST_F(ColorSets, WithoutSetsNothingChangesAndNothingBreaks) {
    Load(0);
    Manager().ChangeMaterial(true);
    EXPECT_EQ(Manager().ColorSetIndex(), 0);
    EXPECT_FALSE(scene.prefs.HasKey(kKey));
    EXPECT_NE(Manager().GetNextMat(), nullptr);
}

} // namespace
} // namespace rimshot
