/*
 * Turns argv into Options, or into an exit code when there is nothing to run. AddFlags binds each
 * flag to a field, and CLI11 fills and checks those fields during parse. The window size is the
 * exception: it arrives as text, is checked by a validator, and is split into width and height
 * after parsing.
 */
#include "platform/app/Options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <iostream>
#include <string_view>

namespace rimshot {

namespace {

constexpr int kSmallestSide = 64;
constexpr int kLargestSide = 4096;

// "WxH" with both sides within kSmallestSide..kLargestSide.
bool ReadWindowSize(std::string_view text, int& width, int& height) {
    // Splits at the first x, so "540x960" gives 540 and 960, while "540x960x2" fails because the
    // second side must be digits to its end. A failed read may already have written width or
    // height.
    const size_t x = text.find('x');
    if (x == std::string_view::npos) {
        return false;
    }
    const auto readSide = [](std::string_view digits, int& side) {
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), side);
        return error == std::errc() && end == digits.data() + digits.size() && side >= kSmallestSide &&
               side <= kLargestSide;
    };
    return readSide(text.substr(0, x), width) && readSide(text.substr(x + 1), height);
}

// CLI11 takes an empty string as accepted and any other text as the error message. The sides are
// read into locals, so checking leaves the options alone.
std::string CheckWindowSize(const std::string& text) {
    int width = 0;
    int height = 0;
    return ReadWindowSize(text, width, height) ? std::string()
                                               : "WxH with each side from " + std::to_string(kSmallestSide) +
                                                     " to " + std::to_string(kLargestSide) + " pixels";
}

// The app keeps references to options and size, so both must live until parse has returned.
void AddFlags(CLI::App& app, Options& options, std::string& size) {
    CLI::Option* headless =
        app.add_flag("--headless", options.headless, "Run without a window, at exactly 1/60 s per frame");
    // Zero is refused, which leaves 0 free to mean that no count was given.
    CLI::Option* frames =
        app.add_option("--frames", options.frames, "Frames to run, then quit")->check(CLI::PositiveNumber);
    app.add_option("--seed", options.seed, "Seed of the random source");
    app.add_option("--data-dir", options.dataDir, "Folder for preferences and save files");
    app.add_option("--taps", options.taps, "Frames at which to tap, e.g. 30,90,150")
        ->delimiter(',')
        ->check(CLI::PositiveNumber);
    app.add_flag(
        "--bot", options.bot,
        "Play by itself: tap when the wire will land, press through the menu, level-up and end screens");
    app.add_flag("--dump-state", options.dumpState, "Print the game's state as one JSON object at exit");
    app.add_flag("--demo", options.demo,
                 "Show the feature demo (drawing, interface, animation) instead of the game");
    app.add_option("--size", size, "Window size in pixels, e.g. 540x960")
        ->check(CLI::Validator(CheckWindowSize, "WxH"));
    app.add_option("--screenshot", options.screenshot,
                   "Write frame N (of --frames N) to this PNG file, then quit")
        ->needs(frames)
        ->excludes(headless);
}

} // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
    Options options;
    CLI::App app("Rimshot: tap to shoot a wire to the next platform.", "rimshot");
    std::string size;
    AddFlags(app, options, size);
    try {
        app.parse(argc, argv);
        // The validator has already accepted this text, so the result needs no check; without
        // --size the default sides stay.
        if (!size.empty()) {
            ReadWindowSize(size, options.width, options.height);
        }
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& error) {
        // CallForHelp is itself a ParseError, so its handler has to stand before this one, or
        // --help would exit with 2.
        std::cerr << "rimshot: " << error.what() << "\n\n" << app.help();
        return {std::nullopt, 2};
    }
    return {options, 0};
}

} // namespace rimshot
