// The soak: the bot plays the game headless over many runs (seeds, skills, lengths, fresh and reused data
// folders), and every frame is checked against the rules that must always hold. Either a batch of
// numbered runs, or one run given by its parameters (the command a failure prints).
//
//   rimshot_soak --from A --to B [--max-frames F] --work DIR [--peer-list FILE]
//   rimshot_soak --seed S --skill K --frames F --starts N [--data-dir DIR]

#include "platform/core/Log.h"
#include "soak/SoakRun.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace rimshot::soak {
namespace {

namespace fs = std::filesystem;

struct Flags {
    uint64_t from = 0;
    uint64_t to = 0;
    long maxFrames = 3000;
    std::string work;
    std::string peerList;
    uint64_t seed = 1;
    float skill = 1.0f;
    long frames = 3000;
    int starts = 1;
    std::string dataDir;
};

int SkillPercent(float skill) {
    return static_cast<int>(skill * 100.0f + 0.5f);
}

void ListSaves(std::ofstream& list, const RunOutcome& outcome, const std::string& command) {
    for (const RunOutcome::SaveFile& save : outcome.saves) {
        list << save.path.string() << '\t' << save.expectedLine << '\t' << command << '\n';
    }
    // Whole lines only, should a sanitizer end the process later.
    list.flush();
}

// A run must end alike whether it is the first of its process or follows others: anything else is state
// that crosses runs. Returns the frames played.
long CheckPlaysAlikeAgain(const RunParameters& run, const RunOutcome& first, const fs::path& folder,
                          const std::string& command, int& failed) {
    const RunOutcome again = PlayRun(run, folder);
    if (!again.failure.empty() || again.fingerprint != first.fingerprint) {
        ++failed;
        std::cout << "soak: FAILED: a run played again after others in the same process ended otherwise\n"
                  << "  first: " << first.fingerprint
                  << "\n  again: " << (again.failure.empty() ? again.fingerprint : again.failure)
                  << "\n  reproduce: " << command << std::endl;
    }
    return again.frames;
}

int RunBatch(const Flags& flags, const std::string& program) {
    const fs::path work(flags.work);
    std::ofstream list;
    if (!flags.peerList.empty()) {
        list.open(flags.peerList, std::ios::app);
    }
    long frames = 0;
    int failed = 0;
    RunOutcome firstOutcome;
    for (uint64_t index = flags.from; index < flags.to; ++index) {
        const RunParameters run = ParametersOfRun(index, flags.maxFrames);
        const std::string command = ReproduceCommand(program, run);
        // Names the run under way, should a sanitizer end the process in it.
        std::cout << "soak: playing run " << index << ": " << command << std::endl;
        RunOutcome outcome = PlayRun(run, work / ("run-" + std::to_string(index)));
        frames += outcome.frames;
        if (!outcome.failure.empty()) {
            ++failed;
            std::cout << "soak: FAILED: run " << index << ", " << outcome.failure
                      << "\n  reproduce: " << command << std::endl;
            continue;
        }
        ListSaves(list, outcome, command);
        if (index == flags.from) {
            firstOutcome = std::move(outcome);
        }
    }
    if (flags.to - flags.from > 1 && firstOutcome.frames > 0) {
        const RunParameters run = ParametersOfRun(flags.from, flags.maxFrames);
        frames +=
            CheckPlaysAlikeAgain(run, firstOutcome, work / ("run-" + std::to_string(flags.from) + "-again"),
                                 ReproduceCommand(program, run), failed);
    }
    std::cout << "soak: runs " << flags.from << " to " << flags.to - 1 << ": " << (flags.to - flags.from)
              << " runs, " << frames << " frames, " << failed << " failed" << std::endl;
    return failed == 0 ? 0 : 1;
}

int RunOne(const Flags& flags, const std::string& program) {
    RunParameters run;
    run.seed = flags.seed;
    run.skillPercent = SkillPercent(flags.skill);
    run.frames = flags.frames;
    run.starts = flags.starts;
    const bool keep = !flags.dataDir.empty();
    const fs::path folder = keep ? fs::path(flags.dataDir)
                                 : fs::temp_directory_path() / ("rimshot-soak-" + std::to_string(getpid()));
    const RunOutcome outcome = PlayRun(run, folder);
    if (!keep) {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    if (!outcome.failure.empty()) {
        std::cout << "soak: FAILED: " << outcome.failure
                  << "\n  reproduce: " << ReproduceCommand(program, run) << std::endl;
        return 1;
    }
    std::cout << "soak: the run held every check over " << outcome.frames << " frames ("
              << outcome.fingerprint << ")" << std::endl;
    return 0;
}

} // namespace
} // namespace rimshot::soak

int main(int argc, char** argv) {
    using rimshot::soak::Flags;
    Flags flags;
    CLI::App app("Plays the game headless with the bot and checks every frame.", "rimshot_soak");
    app.add_option("--from", flags.from, "First run of a batch");
    CLI::Option* to = app.add_option("--to", flags.to, "End of the batch's runs (not included)");
    app.add_option("--max-frames", flags.maxFrames, "Most frames of a batch's run")
        ->check(CLI::Range(2L, 1000000L));
    CLI::Option* work = app.add_option("--work", flags.work, "Folder for the batch's data folders");
    app.add_option("--peer-list", flags.peerList, "Appends the save files left for the .NET reader here");
    app.add_option("--seed", flags.seed, "One run: its random seed");
    app.add_option("--skill", flags.skill, "One run: the bot's skill")->check(CLI::Range(0.0f, 1.0f));
    app.add_option("--frames", flags.frames, "One run: its frames")->check(CLI::Range(1L, 100000000L));
    app.add_option("--starts", flags.starts, "One run: program starts on its data folder")
        ->check(CLI::Range(1, 100));
    app.add_option("--data-dir", flags.dataDir, "One run: its data folder, kept afterwards");
    to->needs(work);
    CLI11_PARSE(app, argc, argv);

    rimshot::Log::SetQuiet(true);
    const std::string program = argv[0];
    if (*to) {
        if (flags.to <= flags.from) {
            std::cerr << "rimshot_soak: --to must be above --from" << std::endl;
            return 2;
        }
        return rimshot::soak::RunBatch(flags, program);
    }
    return rimshot::soak::RunOne(flags, program);
}
