/*
 * Pins the order in which a scene calls component hooks, and what becomes of objects on
 * destruction and reload. Probes write each hook to a journal as frame number, label and hook
 * name, with frame 0 standing for the build before the first frame. The scenario table runs a
 * builder through Load, steps some frames and compares the whole journal, so an extra or missing
 * call fails as surely as a misplaced one. The later tests look at references, delayed destruction
 * and searching.
 */
#include "Probe.h"
#include "platform/core/Frame.h"

#include <gtest/gtest.h>

namespace rimshot::testing {
namespace {

using Journal = std::vector<std::string>;

// The label serves as both the object's name and the prefix of its journal entries. The probe is
// attached before returning, so a builder can fetch it and set its onUpdate.
SceneObject& MakeProbe(Scene& scene, Journal& journal, const std::string& label,
                       Transform* parent = nullptr) {
    SceneObject& object = scene.CreateObject(label, parent);
    object.AddComponent<Probe>(journal, label);
    return object;
}

void RunFrames(Scene& scene, int count) {
    for (int i = 0; i < count; ++i) {
        RunFrame(scene, 1.0f / 60.0f);
    }
}

struct LifecycleCase {
    // Also becomes the test's name suffix, so it must be unique and made of letters and digits.
    const char* name;
    // Builds the scene's content (inside the scene's build) and may schedule actions.
    std::function<void(Scene&, Journal&)> build;
    int frames;
    Journal expected;

    // GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw
    // bytes of the struct.
    friend void PrintTo(const LifecycleCase& c, std::ostream* out) { *out << c.name; }
};

class LifecycleOrder : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleOrder, HooksRunInEngineOrder) {
    const LifecycleCase& c = GetParam();
    // Declared before the scene so that it outlives the probes writing to it.
    Journal journal;
    Scene scene;
    scene.Load([&](Scene& s) { c.build(s, journal); });
    RunFrames(scene, c.frames);
    EXPECT_EQ(journal, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, LifecycleOrder,
    ::testing::Values(
        LifecycleCase{"BuiltWithTheScene",
                      [](Scene& s, Journal& j) {
                          // The hooks go in rounds: every Create comes before the first Enable,
                          // and every Start before the first Update. Start waits for frame 1 and
                          // does not come again in frame 2.
                          MakeProbe(s, j, "A");
                          MakeProbe(s, j, "B");
                      },
                      2,
                      {"0 A.Create", "0 B.Create", "0 A.Enable", "0 B.Enable", "1 A.Start", "1 B.Start",
                       "1 A.Update", "1 B.Update", "2 A.Update", "2 B.Update"}},
        LifecycleCase{"InactiveObjectWaitsForActivation",
                      [](Scene& s, Journal& j) {
                          SceneObject& hidden = MakeProbe(s, j, "H");
                          // Deactivated while the build is still going on, so H gets no hook at
                          // all in frame 0, not even Create.
                          hidden.SetActive(false);
                          SceneObject& a = MakeProbe(s, j, "A");
                          // The captured name is itself a reference, so the lambda refers to the
                          // scene's object and stays valid after the builder returns. Activation
                          // in frame 1 brings Create, Enable and Start within that frame, but the
                          // first Update comes in frame 2. There H runs before A, which was made
                          // later.
                          a.GetComponent<Probe>()->onUpdate = [&hidden](Probe& self) {
                              if (self.GetScene().time.frameCount == 1) {
                                  hidden.SetActive(true);
                              }
                          };
                      },
                      2,
                      {"0 A.Create", "0 A.Enable", "1 A.Start", "1 A.Update", "1 H.Create", "1 H.Enable",
                       "1 H.Start", "2 H.Update", "2 A.Update"}},
        LifecycleCase{"MadeFromATemplateDuringAFrame",
                      [](Scene& s, Journal& j) {
                          SceneObject& spawner = MakeProbe(s, j, "S");
                          spawner.GetComponent<Probe>()->onUpdate = [&j](Probe& self) {
                              if (self.GetScene().time.frameCount != 1) {
                                  return;
                              }
                              // Both objects are created before either is enabled, parent first,
                              // as in a scene build. They are started in the frame that made them
                              // and first updated in the next one.
                              self.GetScene().Instantiate([&j](Scene& scene) -> SceneObject& {
                                  SceneObject& root = MakeProbe(scene, j, "T");
                                  MakeProbe(scene, j, "TChild", &root.transform);
                                  return root;
                              });
                          };
                      },
                      2,
                      {"0 S.Create", "0 S.Enable", "1 S.Start", "1 S.Update", "1 T.Create", "1 TChild.Create",
                       "1 T.Enable", "1 TChild.Enable", "1 T.Start", "1 TChild.Start", "2 S.Update",
                       "2 T.Update", "2 TChild.Update"}},
        LifecycleCase{"DestroyedDuringAFrame",
                      [](Scene& s, Journal& j) {
                          SceneObject& killer = MakeProbe(s, j, "K");
                          SceneObject& victim = MakeProbe(s, j, "V");
                          MakeProbe(s, j, "VChild", &victim.transform);
                          killer.GetComponent<Probe>()->onUpdate = [&victim](Probe& self) {
                              if (self.GetScene().time.frameCount == 1) {
                                  // V has been started but gets no Update, because the request
                                  // comes from K, which updates before it. Removal follows within
                                  // the same frame, child before parent, with Disable ahead of
                                  // Destroy for each.
                                  self.GetScene().Destroy(victim);
                              }
                          };
                      },
                      2,
                      {"0 K.Create", "0 V.Create", "0 VChild.Create", "0 K.Enable", "0 V.Enable",
                       "0 VChild.Enable", "1 K.Start", "1 V.Start", "1 VChild.Start", "1 K.Update",
                       "1 VChild.Disable", "1 VChild.Destroy", "1 V.Disable", "1 V.Destroy", "2 K.Update"}},
        LifecycleCase{"DisabledThenEnabledComponent",
                      [](Scene& s, Journal& j) {
                          SceneObject& a = MakeProbe(s, j, "A");
                          a.GetComponent<Probe>()->onUpdate = [](Probe& self) {
                              if (self.GetScene().time.frameCount == 1) {
                                  // Both hooks run straight away inside the update, even though
                                  // the component ends up as it began. Enabling again repeats
                                  // neither Create nor Start.
                                  self.SetEnabled(false);
                                  self.SetEnabled(true);
                              }
                          };
                      },
                      1,
                      {"0 A.Create", "0 A.Enable", "1 A.Start", "1 A.Update", "1 A.Disable", "1 A.Enable"}}),
    [](const ::testing::TestParamInfo<LifecycleCase>& info) { return std::string(info.param.name); });

TEST(SceneRefs, ReadEmptyAfterDestroyAtFrameEndAndAfterReload) {
    Journal journal;
    Scene scene;
    Ref<SceneObject> kept;
    Ref<Probe> probe;
    Ref<SceneObject> doomed;
    Ref<SceneObject> survivor;
    // This builder runs twice, once for Load and once for the reload, and assigns the outer
    // references anew each time.
    scene.Load([&](Scene& s) {
        kept = &MakeProbe(s, journal, "Kept");
        probe = kept->GetComponent<Probe>();
        doomed = &MakeProbe(s, journal, "Doomed");
        // The kept object is still there on the second run, so making it again would leave two
        // survivors and break the object count below.
        if (!survivor) {
            survivor = &s.CreateObject("Survivor");
            s.KeepAcrossLoads(*survivor);
        }
    });
    RunFrames(scene, 1);

    scene.Destroy(*doomed);
    EXPECT_TRUE(doomed) << "a destroyed object stays readable until the frame ends";
    EXPECT_TRUE(doomed->IsDestroyRequested());
    RunFrames(scene, 1);
    EXPECT_FALSE(doomed);

    // Copies are needed because the reload's builder overwrites kept and probe. These two still
    // refer to the first build's objects and must read empty.
    const Ref<SceneObject> oldKept = kept;
    const Ref<Probe> oldProbe = probe;
    scene.RequestReload();
    RunFrames(scene, 1);
    EXPECT_FALSE(oldKept);
    EXPECT_FALSE(oldProbe);
    EXPECT_TRUE(kept) << "the builder made the scene again";
    EXPECT_TRUE(survivor) << "objects kept across loads survive";
    EXPECT_EQ(scene.LoadCount(), 2);
    // Kept and Doomed from the second build, plus the one Survivor from the first.
    EXPECT_EQ(scene.ObjectCount(), 3);
}

TEST(SceneReload, SceneLoadedHooksRunAfterCreationAndBeforeStart) {
    Journal journal;
    Scene scene;
    // Added before Load so that the first build is reported as well.
    scene.OnSceneLoaded.Add([&] { journal.push_back("loaded"); });
    scene.Load([&](Scene& s) { MakeProbe(s, journal, "A"); });
    scene.RequestReload();
    scene.RequestReload(); // asked twice, carried out once
    // Frame 1 runs in full on the old scene, and the reload follows at its end. The new A is
    // therefore created under frame number 1, which the reload does not reset, and starts in frame
    // 2.
    RunFrames(scene, 2);
    EXPECT_EQ(journal,
              (Journal{"0 A.Create", "0 A.Enable", "loaded", "1 A.Start", "1 A.Update", "1 A.Disable",
                       "1 A.Destroy", "1 A.Create", "1 A.Enable", "loaded", "2 A.Start", "2 A.Update"}));
}

TEST(SceneDestroy, DelayedDestroyWaitsForGameTime) {
    Journal journal;
    Scene scene;
    Ref<SceneObject> object;
    scene.Load([&](Scene& s) { object = &MakeProbe(s, journal, "A"); });
    scene.Destroy(*object, 0.1f);
    RunFrames(scene, 5); // 0.083 s
    EXPECT_TRUE(object);
    // The delay is six frames of 1/60 s. Running up to the seventh, about 0.117 s, leaves room for
    // rounding in the summed frame times.
    RunFrames(scene, 2);
    EXPECT_FALSE(object);
}

TEST(SceneFind, ByTypeNameAndTagSkipInactiveUnlessAsked) {
    Journal journal;
    Scene scene;
    scene.Load([&](Scene& s) {
        SceneObject& parent = s.CreateObject("Parent");
        SceneObject& child = MakeProbe(s, journal, "Child", &parent.transform);
        child.tag = "Wire";
        // The child itself stays active and is hidden only through its parent, which must be
        // enough to keep it out of the searches.
        parent.SetActive(false);
    });
    EXPECT_EQ(scene.FindObjectOfType<Probe>(), nullptr);
    EXPECT_NE(scene.FindObjectOfType<Probe>(true), nullptr);
    EXPECT_EQ(scene.Find("Child"), nullptr);
    EXPECT_EQ(scene.Find("Parent"), nullptr);
    // Goes through the root list because Find skips the inactive parent.
    scene.Roots().front()->SetActive(true);
    EXPECT_NE(scene.FindWithTag("Wire"), nullptr);
    EXPECT_NE(scene.Roots().front()->GetComponentInChildren<Probe>(), nullptr);
}

} // namespace
} // namespace rimshot::testing
