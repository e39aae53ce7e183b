#include "platform/app/Options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <string_view>

namespace rimshot {

namespace {

constexpr int kSmallestSide = 64;
constexpr int kLargestSide = 4096;

// "WxH" with both sides within kSmallestSide..kLargestSide.
bool ReadWindowSize(std::string_view text, int& width, int& height) {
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

std::string CheckWindowSize(const std::string& text) {
    int width = 0;
    int height = 0;
    return ReadWindowSize(text, width, height) ? std::string()
                                               : "WxH with each side from " + std::to_string(kSmallestSide) +
                                                     " to " + std::to_string(kLargestSide) + " pixels";
}

template <class Number>
bool ReadNumber(std::string_view digits, Number& value) {
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size();
}

// "...@F": splits off a frame counted from 1; false when it is missing or not a positive number.
bool SplitFrame(std::string_view text, std::string_view& before, long& frame) {
    const size_t at = text.rfind('@');
    if (at == std::string_view::npos) {
        return false;
    }
    before = text.substr(0, at);
    return ReadNumber(text.substr(at + 1), frame) && frame > 0;
}

// "X,Y@F" with X and Y finite numbers.
bool ReadTouch(std::string_view text, ScriptedTouch& touch) {
    std::string_view point;
    if (!SplitFrame(text, point, touch.frame)) {
        return false;
    }
    const size_t comma = point.find(',');
    return comma != std::string_view::npos && ReadNumber(point.substr(0, comma), touch.point.x) &&
           ReadNumber(point.substr(comma + 1), touch.point.y) && std::isfinite(touch.point.x) &&
           std::isfinite(touch.point.y);
}

// "NAME@F".
bool ReadPress(std::string_view text, ScriptedPress& press) {
    std::string_view name;
    if (!SplitFrame(text, name, press.frame) || name.empty()) {
        return false;
    }
    press.control = name;
    return true;
}

std::string CheckTouch(const std::string& text) {
    ScriptedTouch touch;
    return ReadTouch(text, touch)
               ? std::string()
               : "X,Y@F: a point of the 1080x1920 reference (from its top-left corner) and "
                 "a frame from 1";
}

std::string KnownControls(const std::vector<std::string>& controls) {
    std::string list;
    for (const std::string& name : controls) {
        list += list.empty() ? name : ", " + name;
    }
    return list.empty() ? "(none)" : list;
}

CLI::Validator PressValidator(const std::vector<std::string>& controls) {
    return CLI::Validator(
        [&controls](const std::string& text) {
            ScriptedPress press;
            if (!ReadPress(text, press)) {
                return std::string("NAME@F: a control's name and a frame from 1");
            }
            if (std::find(controls.begin(), controls.end(), press.control) == controls.end()) {
                return "unknown control \"" + press.control +
                       "\"; known controls: " + KnownControls(controls);
            }
            return std::string();
        },
        "NAME@F");
}

// The text forms of the flags that are read after parsing.
struct FlagTexts {
    std::string size;
    std::vector<std::string> touches;
    std::vector<std::string> presses;
};

void AddInputFlags(CLI::App& app, Options& options, FlagTexts& texts,
                   const std::vector<std::string>& controls, CLI::Option* bot) {
    app.add_option("--touch", texts.touches,
                   "Touch at X,Y of the 1080x1920 reference (top-left origin) at frame F, lifting at F+1; "
                   "may be repeated, e.g. 540,1400@30")
        ->check(CLI::Validator(CheckTouch, "X,Y@F"));
    app.add_option("--press", texts.presses,
                   "Press these controls by name at these frames, e.g. panelPlay@30")
        ->delimiter(',')
        ->check(PressValidator(controls));
    app.add_option("--back", options.backs, "Release the back key at these frames, e.g. 60,120")
        ->delimiter(',')
        ->check(CLI::PositiveNumber);
    app.add_option("--bot-skill", options.botSkill, "How often the bot times a tap well, from 0 to 1")
        ->check(CLI::Range(0.0f, 1.0f))
        ->needs(bot);
}

void AddRunFlags(CLI::App& app, Options& options) {
    CLI::Option* record =
        app.add_option("--record", options.recordFile, "Write the run's start and every input to this file");
    CLI::Option* replay = app.add_option("--replay", options.replayFile,
                                         "Play a recorded run back headless, in a fresh data folder");
    for (const char* conflicting : {"--taps", "--touch", "--press", "--back", "--bot", "--bot-skill",
                                    "--seed", "--size", "--frames", "--screenshot", "--demo"}) {
        replay->excludes(conflicting);
    }
    record->excludes(replay);
    record->excludes("--demo"); // a replay plays the game
    app.add_flag("--verbose", options.verbose, "Show the developer's debug lines");
}

CLI::Option* AddFlags(CLI::App& app, Options& options, std::string& size) {
    CLI::Option* headless =
        app.add_flag("--headless", options.headless, "Run without a window, at exactly 1/60 s per frame");
    CLI::Option* frames =
        app.add_option("--frames", options.frames, "Frames to run, then quit")->check(CLI::PositiveNumber);
    app.add_option("--seed", options.seed, "Seed of the random source");
    app.add_option("--data-dir", options.dataDir, "Folder for preferences and save files");
    app.add_option("--taps", options.taps, "Frames at which to tap, e.g. 30,90,150")
        ->delimiter(',')
        ->check(CLI::PositiveNumber);
    CLI::Option* bot = app.add_flag(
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
    return bot;
}

void ReadFlagTexts(const FlagTexts& texts, Options& options) {
    if (!texts.size.empty()) {
        ReadWindowSize(texts.size, options.width, options.height);
    }
    for (const std::string& text : texts.touches) {
        ReadTouch(text, options.touches.emplace_back());
    }
    for (const std::string& text : texts.presses) {
        ReadPress(text, options.presses.emplace_back());
    }
}

} // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv,
                                   const std::vector<std::string>& controls) {
    Options options;
    CLI::App app("Rimshot: tap to shoot a wire to the next platform.", "rimshot");
    FlagTexts texts;
    CLI::Option* bot = AddFlags(app, options, texts.size);
    AddInputFlags(app, options, texts, controls, bot);
    AddRunFlags(app, options);
    try {
        app.parse(argc, argv);
        ReadFlagTexts(texts, options);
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
