/*
 * Takes a short script of input through the whole replay path: a ReplayRecorder snapshots each
 * frame, the recording is written to text and read back, and a ReplayPlayer applies it to a second
 * scene. The played input and screen size must match the script in each frame. Frames are numbered
 * from 1 on both sides, while the script is indexed from 0.
 */
#include "platform/app/ReplayInput.h"

#include "support/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rimshot::testing {
namespace {

struct FrameScript {
    Input input;
    int width = 540;
    int height = 960;
};

// Each entry is the complete input of one frame, so a touch that goes on has to be set again; the
// first and last entries keep the default input.
std::vector<FrameScript> Script() {
    std::vector<FrameScript> frames(7);
    frames[1].input.touchBegan = true; // a finger down at a point with a fraction
    frames[1].input.touchHeld = true;
    frames[1].input.touchCount = 1;
    frames[1].input.touchPosition = {123.25f, 456.1f};
    frames[2].input = frames[1].input;
    frames[2].input.touchBegan = false;
    frames[2].input.touchCount = 2; // a second finger
    frames[3].input.touchEnded = true;
    frames[3].input.touchPosition = {130.0f, 0.3f};
    frames[4].input.backReleased = true;
    frames[4].input.Press("panelPlay");
    frames[4].input.Press("audioButton");
    frames[5].width = 800; // only the window was resized
    frames[5].height = 600;
    frames[6].width = 800;
    frames[6].height = 600;
    return frames;
}

// The position is compared only while a touch begins, is held or ends; in other frames it may
// differ without failing the test.
void ExpectSameInput(const Input& actual, const Input& expected, size_t frame) {
    EXPECT_EQ(actual.touchBegan, expected.touchBegan) << frame;
    EXPECT_EQ(actual.touchHeld, expected.touchHeld) << frame;
    EXPECT_EQ(actual.touchEnded, expected.touchEnded) << frame;
    EXPECT_EQ(actual.touchCount, expected.touchCount) << frame;
    EXPECT_EQ(actual.backReleased, expected.backReleased) << frame;
    EXPECT_EQ(actual.presses, expected.presses) << frame;
    if (expected.touchBegan || expected.touchHeld || expected.touchEnded) {
        EXPECT_EQ(actual.touchPosition, expected.touchPosition) << frame;
    }
}

TEST(ReplayInput, RecordedInputComesBackFrameForFrameThroughTheFile) {
    const TempFolder folder;
    Scene recorded;
    recorded.storage.SetDataFolder(folder.Path());
    // The length is given because the text starts with a null byte, at which the plain constructor
    // would stop: 4 escaped bytes and 7 characters make 11.
    const std::string save("\0\x01\xff\x80 binary", 11);
    ASSERT_TRUE(recorded.storage.WriteAtomically("PlayerData.sav", save));
    ASSERT_TRUE(recorded.storage.WriteAtomically("prefs.json", "{\"AudioMuted\": 1}"));
    // ProgressData.sav is listed but was not written, so the recording must leave it out rather
    // than hold an empty file.
    const std::vector<std::string> files = {"PlayerData.sav", "ProgressData.sav", "prefs.json"};
    ReplayRecorder recorder(recorded, 42, files);

    const std::vector<FrameScript> script = Script();
    for (size_t i = 0; i < script.size(); ++i) {
        recorded.input = script[i].input;
        recorded.screen.width = script[i].width;
        recorded.screen.height = script[i].height;
        recorder.Snapshot(static_cast<long>(i + 1), recorded);
    }
    std::string error;
    const std::optional<Replay> replay =
        ReadReplay(WriteReplay(recorder.Recording()), {files, {"panelPlay", "audioButton"}}, error);
    ASSERT_TRUE(replay.has_value()) << error;
    EXPECT_EQ(replay->seed, 42u);
    EXPECT_EQ(replay->width, 540);
    EXPECT_EQ(replay->height, 960);
    EXPECT_EQ(replay->frames, 7);
    // Script entries 1 to 5 are kept. Entry 5 has only a new size, and entry 6 repeats that size,
    // so it adds nothing.
    EXPECT_EQ(replay->inputs.size(), 5u); // the first and the last frame had nothing
    EXPECT_EQ(replay->files.at("PlayerData.sav"), save);
    EXPECT_EQ(replay->files.count("ProgressData.sav"), 0u);
    EXPECT_EQ(replay->files.at("prefs.json"), "{\"AudioMuted\": 1}");

    Scene played;
    // The starting size comes from the replay itself, since frame 1 has no entry that could set
    // it.
    played.screen.width = replay->width;
    played.screen.height = replay->height;
    ReplayPlayer player(*replay);
    for (size_t i = 0; i < script.size(); ++i) {
        played.input.BeginFrame();
        player.Apply(static_cast<long>(i + 1), played);
        ExpectSameInput(played.input, script[i].input, i + 1);
        EXPECT_EQ(played.screen.width, script[i].width) << i + 1;
        EXPECT_EQ(played.screen.height, script[i].height) << i + 1;
    }
}

} // namespace
} // namespace rimshot::testing
