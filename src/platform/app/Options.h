#pragma once

#include "platform/core/Screen.h"
#include "platform/sdk/StandInSettings.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rimshot {

// A finger put down at `frame` (counted from 1) and lifted in the next one, at `point` of the
// interface's 1080 × 1920 reference rectangle ((0, 0) its top-left corner, y down).
struct ScriptedTouch {
    glm::vec2 point{};
    long frame = 0;
};

// The control of that name pressed in `frame`.
struct ScriptedPress {
    std::string control;
    long frame = 0;
};

// What the command line asked for.
struct Options {
    bool headless = false;
    long frames = 0; // 0: run until quit (a window) or the headless default
    uint64_t seed = 1;
    std::string dataDir; // empty: the default data folder
    std::vector<long> taps;
    bool bot = false; // the game plays by itself
    bool dumpState = false;
    bool demo = false;                 // run the feature demo instead of the game
    int width = Screen::kDefaultWidth; // window size (--size WxH)
    int height = Screen::kDefaultHeight;
    std::string screenshot; // --screenshot FILE.png: write frame `frames` there and stop
    std::vector<ScriptedTouch> touches;
    std::vector<ScriptedPress> presses;
    std::vector<long> backs; // frames in which the back key is released
    float botSkill = 1.0f;   // how often the bot times a tap well, 0 to 1
    std::string recordFile;  // --record FILE: write the run's start and inputs there at exit
    std::string replayFile;  // --replay FILE: play a recorded run back headless
    bool verbose = false;    // debug lines reach the terminal
    // --ads ready|never|rate=P and --sign-in fail|succeed: override the stand-in SDKs' settings.
    std::optional<AdFill> adFill;
    std::optional<bool> signInSucceeds;
};

// The result of reading the command line: options to run with, or an exit code (help, or a bad flag).
struct ParsedCommandLine {
    std::optional<Options> options;
    int exitCode = 0;
};

// Reads argv. --help prints the flags and exits 0; a bad flag or value prints a one-line reason that
// names the flag, then the usage, to stderr and exits 2.
// A press may name only one of `controls` (the game's named controls).
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv,
                                   const std::vector<std::string>& controls = {});

} // namespace rimshot
