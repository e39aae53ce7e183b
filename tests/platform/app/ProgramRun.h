#pragma once

#include <string>

namespace rimshot::testing {

struct ProgramResult {
    int exitCode = -1;
    std::string output; // standard output
    std::string errors; // standard error
};

// Runs the built program with these arguments (a shell word list) and collects both its outputs. The
// environment is a list of `env` arguments (e.g. "-u DISPLAY SDL_VIDEODRIVER=offscreen").
ProgramResult RunRimshot(const std::string& arguments, const std::string& environment = "");

} // namespace rimshot::testing
