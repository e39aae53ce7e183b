#include "platform/app/Options.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace rimshot {

namespace {

void AddFlags(CLI::App& app, Options& options) {
    app.add_flag("--headless", options.headless, "Run without a window, at exactly 1/60 s per frame");
    app.add_option("--frames", options.frames, "Frames to run, then quit")->check(CLI::PositiveNumber);
    app.add_option("--seed", options.seed, "Seed of the random source");
    app.add_option("--data-dir", options.dataDir, "Folder for preferences and save files");
    app.add_option("--taps", options.taps, "Frames at which to tap, e.g. 30,90,150")
        ->delimiter(',')
        ->check(CLI::PositiveNumber);
    app.add_flag("--dump-state", options.dumpState, "Print the game's state as one JSON object at exit");
}

} // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
    Options options;
    CLI::App app("Rimshot: tap to shoot a wire to the next platform.", "rimshot");
    AddFlags(app, options);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& error) {
        std::cerr << "rimshot: " << error.what() << "\n\n" << app.help();
        return {std::nullopt, 2};
    }
    return {options, 0};
}

} // namespace rimshot
