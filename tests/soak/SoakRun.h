#pragma once

#include "soak/SoakChecks.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace rimshot::soak {

// Everything a soak run depends on: it plays the same way every time from these.
struct RunParameters {
    uint64_t seed = 1;
    int skillPercent = 100; // the bot's skill in hundredths, 30 to 100
    long frames = 3000;     // frames of the whole run, shared evenly by its program starts
    // Program starts on the one data folder, each a new scene: the first on an empty folder, every
    // later one on the saves and preferences the earlier ones left.
    int starts = 1;

    float Skill() const { return static_cast<float>(skillPercent) / 100.0f; }
};

// The parameters of run number `index` of a batch whose runs play at most `maxFrames` frames: seeds
// and skills spread over their whole range, from a tenth of the frames to all, and one run in two on a
// folder that earlier program starts have filled.
RunParameters ParametersOfRun(uint64_t index, long maxFrames);

// The command that plays this run alone.
std::string ReproduceCommand(const std::string& program, const RunParameters& run);

struct RunOutcome {
    std::string failure; // empty when every check held
    long frames = 0;     // frames played
    // What the run ended with, to compare a run played twice: the figures, the mode and the frame count
    // of each program start.
    std::string fingerprint;
    // The save files the run left, with the record each must hold and the start of the line the .NET
    // reader prints for it.
    struct SaveFile {
        std::filesystem::path path;
        std::string expectedLine;
    };
    std::vector<SaveFile> saves;
};

// Plays the run on `folder` (made empty first), headless with the bot, checking after every frame.
RunOutcome PlayRun(const RunParameters& run, const std::filesystem::path& folder);

} // namespace rimshot::soak
