#pragma once

#include "platform/core/Screen.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rimshot {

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
};

// The result of reading the command line: options to run with, or an exit code (help, or a bad flag).
struct ParsedCommandLine {
    std::optional<Options> options;
    int exitCode = 0;
};

// Reads argv. --help prints the flags and exits 0; a bad flag prints the usage to stderr and exits 2.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

} // namespace rimshot
