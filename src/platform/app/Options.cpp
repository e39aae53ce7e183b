/*
 * Turns the command line into options in two passes. While CLI11 parses, each flag's check reads
 * its text and returns the reason it is refused, or an empty string when it is sound. Once the
 * whole line has parsed, ReadFlagTexts reads the kept texts again and fills the options; numbers,
 * frames, touches and presses go through the same Read functions both times, so a text that passed
 * its check gives its value here. Paths and plain switches need no second pass and are bound to
 * the options directly. ParseCommandLine ties this together, and returns no options when help was
 * asked for or a text was refused.
 */
#include "platform/app/Options.h"

#include "platform/core/FloatChars.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>
#include <string_view>
#include <type_traits>

namespace rimshot {

namespace {

// Both limits are allowed values: 64x4096 is accepted, 63x4096 is not.
constexpr int kSmallestSide = 64;
constexpr int kLargestSide = 4096;
// Over a year at 60 frames a second, and far enough from the top of a long that F + 1 never wraps.
constexpr long kLastFrame = std::numeric_limits<int32_t>::max();
// Farther out than any window reaches from the reference rectangle, at any size.
constexpr float kFarthestPoint = 1e6f;
// How much of a refused value a message repeats.
constexpr size_t kShownLength = 40;

// The value as a message quotes it: control bytes made visible, a long one cut short.
std::string Shown(std::string_view text) {
    std::string shown = "\"";
    for (char c : text.substr(0, kShownLength)) {
        // The cast keeps bytes from 0x80 up, such as those of UTF-8 letters, from counting as
        // control bytes where char is signed.
        shown.push_back(static_cast<unsigned char>(c) < 0x20 ? '?' : c);
    }
    // Length is counted in bytes: 40 are quoted whole, 41 lose the last one and end in three dots.
    return shown + (text.size() > kShownLength ? "...\"" : "\"");
}

template <class Number>
bool ReadNumber(std::string_view digits, Number& value) {
    // Whole numbers take the first branch on every platform; floats do only where the library's
    // from_chars has them. The branch not taken is not instantiated, so a missing float overload
    // does not stop the build.
    if constexpr (kCharConvHasFloats || !std::is_floating_point_v<Number>) {
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // Reading must end exactly at the end of the text. For "12x", from_chars stores 12 and
        // stops at the x, so the result is false although the value has changed: callers must go
        // by the result.
        return error == std::errc() && end == digits.data() + digits.size();
    } else {
        return FloatFromChars(digits, value);
    }
}

const std::string& FrameRange() {
    static const std::string range = "a whole number from 1 to " + std::to_string(kLastFrame);
    return range;
}

// Reads a frame number, counted from 1, so "0" parses but is refused. A number too large for a
// long already fails in ReadNumber, before the range is compared.
bool ReadFrame(std::string_view text, long& frame) {
    return ReadNumber(text, frame) && frame >= 1 && frame <= kLastFrame;
}

// Why the text is not a frame; empty when it is one.
std::string CheckFrame(std::string_view text, std::string_view what) {
    long frame = 0;
    return ReadFrame(text, frame) ? std::string()
                                  : Shown(text) + " is not " + std::string(what) + ": give " + FrameRange();
}

// Calls `read` with each comma-separated piece of the text, in order; false at the first empty piece or
// the first one `read` refuses.
template <class Read>
bool ForEachPiece(std::string_view text, Read read) {
    // Each round takes the text up to the next comma. A trailing comma leaves an empty rest, which
    // the next round refuses as an empty piece; so "30," fails, as do "30,,90" and an empty text.
    while (true) {
        const size_t comma = text.find(',');
        const std::string_view piece = text.substr(0, comma);
        if (piece.empty() || !read(piece)) {
            return false;
        }
        if (comma == std::string_view::npos) {
            return true;
        }
        text.remove_prefix(comma + 1);
    }
}

// Why a comma-separated list is refused: the first entry `check` refuses, or an empty entry; empty when
// every entry is sound.
template <class Check>
std::string CheckEachPiece(std::string_view text, std::string_view entries, std::string_view example,
                           Check check) {
    std::string reason;
    // The reason is overwritten for each piece and the walk stops at the first one that is not
    // empty, so the message is about the earliest bad entry.
    const bool sound = ForEachPiece(text, [&reason, &check](std::string_view piece) {
        reason = check(piece);
        return reason.empty();
    });
    // A failed walk without a reason can only have stopped at an empty piece, which ForEachPiece
    // refuses before the check sees it. For "30,,90", the 30 leaves the reason empty and the walk
    // then ends, so the message below is used.
    if (sound || !reason.empty()) {
        return reason;
    }
    return Shown(text) + " has an empty entry: give " + std::string(entries) + " separated by commas, e.g. " +
           std::string(example);
}

// "F1,F2,...": each a frame.
std::string CheckFrameList(const std::string& text) {
    return CheckEachPiece(text, "frames", "30,90,150",
                          [](std::string_view piece) { return CheckFrame(piece, "a frame"); });
}

void ReadFrameList(std::string_view text, std::vector<long>& frames) {
    // The entry is added before it is read, so a refused piece would stay in the list as a
    // leftover. Call this only with text that CheckFrameList has passed.
    ForEachPiece(text, [&frames](std::string_view piece) { return ReadFrame(piece, frames.emplace_back()); });
}

std::string CheckSeed(const std::string& text) {
    uint64_t seed = 0;
    // The full unsigned 64-bit range is allowed. "-1" is refused rather than wrapped, because
    // from_chars takes no minus sign for an unsigned type.
    return ReadNumber(text, seed) ? std::string()
                                  : Shown(text) + " is not a seed: give a whole number from 0 to " +
                                        std::to_string(std::numeric_limits<uint64_t>::max());
}

bool ReadSkill(std::string_view text, float& skill) {
    // The comparisons also refuse NaN.
    return ReadNumber(text, skill) && skill >= 0.0f && skill <= 1.0f;
}

std::string CheckSkill(const std::string& text) {
    float skill = 0.0f;
    return ReadSkill(text, skill) ? std::string()
                                  : Shown(text) + " is not a skill: give a number from 0 to 1";
}

// Reads "ready", "never" or "rate=P". For "rate=0.5" the mode becomes Rate and the rate 0.5; the
// two words leave the rate as it was.
bool ReadAdFill(std::string_view text, AdFill& fill) {
    constexpr std::string_view kRate = "rate=";
    if (text == "ready" || text == "never") {
        fill.mode = text == "ready" ? AdFill::Mode::Always : AdFill::Mode::Never;
        return true;
    }
    // Set before the text is known to be sound, so after a false result the fill may be half
    // written and must be dropped. The prefix is tested ahead of the cut because substr throws
    // when it starts beyond the end of a shorter text.
    fill.mode = AdFill::Mode::Rate;
    // The comparisons also refuse NaN.
    return text.starts_with(kRate) && ReadNumber(text.substr(kRate.size()), fill.rate) && fill.rate >= 0.0f &&
           fill.rate <= 1.0f;
}

std::string CheckAdFill(const std::string& text) {
    AdFill fill;
    return ReadAdFill(text, fill) ? std::string()
                                  : Shown(text) + " is not an ad fill: give ready, never or rate=P with P "
                                                  "a number from 0 to 1";
}

std::string CheckSignIn(const std::string& text) {
    return text == "fail" || text == "succeed"
               ? std::string()
               : Shown(text) + " is not a sign-in outcome: give fail or succeed";
}

// An empty path would quietly mean "none given": for the data folder, the player's real saves.
CLI::Validator NonEmptyPath(const char* what) {
    // The check keeps the pointer, not a copy of the words, so `what` must live until parsing is
    // over, as a string literal does.
    return CLI::Validator(
        [what](const std::string& text) {
            return text.empty() ? "the path is empty: give " + std::string(what) : std::string();
        },
        "PATH");
}

// "WxH" with both sides within kSmallestSide..kLargestSide.
bool ReadWindowSize(std::string_view text, int& width, int& height) {
    // Splitting at the first x is enough: in "540x960x2" the second side is "960x2", which
    // ReadNumber refuses because it is not a number to its end. A capital X does not separate the
    // sides.
    const size_t x = text.find('x');
    if (x == std::string_view::npos) {
        return false;
    }
    const auto readSide = [](std::string_view digits, int& side) {
        return ReadNumber(digits, side) && side >= kSmallestSide && side <= kLargestSide;
    };
    // The height is read only if the width is sound, so a false result can leave the width already
    // written.
    return readSide(text.substr(0, x), width) && readSide(text.substr(x + 1), height);
}

std::string CheckWindowSize(const std::string& text) {
    int width = 0;
    int height = 0;
    return ReadWindowSize(text, width, height)
               ? std::string()
               : Shown(text) + " is not a window size: give WxH with each side from " +
                     std::to_string(kSmallestSide) + " to " + std::to_string(kLargestSide) + " pixels";
}

// "...@F": splits off a frame; false when it is missing or not a frame.
bool SplitFrame(std::string_view text, std::string_view& before, long& frame) {
    // Searches from the end, so whatever precedes the last @ stays whole: "a@b@30" gives "a@b" and
    // frame 30.
    const size_t at = text.rfind('@');
    if (at == std::string_view::npos) {
        return false;
    }
    // A view into the caller's text, valid only as long as that text is.
    before = text.substr(0, at);
    return ReadFrame(text.substr(at + 1), frame);
}

bool ReadCoordinate(std::string_view text, float& coordinate) {
    // Negative coordinates are allowed, down to the same distance. The comparison is false for NaN
    // and for infinity, so both are refused.
    return ReadNumber(text, coordinate) && std::abs(coordinate) <= kFarthestPoint;
}

// "X,Y@F" with X and Y within kFarthestPoint.
bool ReadTouch(std::string_view text, ScriptedTouch& touch) {
    std::string_view point;
    if (!SplitFrame(text, point, touch.frame)) {
        return false;
    }
    // The frame is already split off, so "540,1400@30" leaves "540,1400" here, giving x 540 and y
    // 1400. A second comma would stay in the y part and make it unreadable.
    const size_t comma = point.find(',');
    return comma != std::string_view::npos && ReadCoordinate(point.substr(0, comma), touch.point.x) &&
           ReadCoordinate(point.substr(comma + 1), touch.point.y);
}

// "NAME@F".
bool ReadPress(std::string_view text, ScriptedPress& press) {
    std::string_view name;
    // "@30" has a sound frame but no name, and is refused here as malformed rather than later as
    // an unknown control.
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
               : Shown(text) +
                     " is not a touch: give X,Y@F, a point of the 1080x1920 reference (from its top-left "
                     "corner, each within 1000000) and a frame, " +
                     FrameRange();
}

std::string KnownControls(const std::vector<std::string>& controls) {
    std::string list;
    for (const std::string& name : controls) {
        list += list.empty() ? name : ", " + name;
    }
    return list.empty() ? "(none)" : list;
}

// Why a press is refused; empty when it names a known control and a frame.
std::string CheckPress(std::string_view text, const std::vector<std::string>& controls) {
    ScriptedPress press;
    // The form is checked before the name, so a missing frame and a misspelt control get different
    // messages. Names must match exactly, upper and lower case included.
    if (!ReadPress(text, press)) {
        return Shown(text) + " is not a press: give NAME@F, a control's name and a frame, " + FrameRange();
    }
    if (std::find(controls.begin(), controls.end(), press.control) == controls.end()) {
        return "unknown control " + Shown(press.control) + "; known controls: " + KnownControls(controls);
    }
    return {};
}

CLI::Validator PressListValidator(const std::vector<std::string>& controls) {
    // Both lambdas hold the list of controls by reference, so the caller's vector must outlive the
    // parse.
    return CLI::Validator(
        [&controls](const std::string& text) {
            return CheckEachPiece(
                text, "presses", "panelPlay@30,audioButton@90",
                [&controls](std::string_view piece) { return CheckPress(piece, controls); });
        },
        "NAME@F,...");
}

// The text forms of the flags, read into the options once the command line is whole. Each occurrence of
// a list flag is one argument, split here: a list that is all commas is refused rather than left empty,
// which would make the parser take the next argument as its value.
struct FlagTexts {
    // CLI11 writes into these members by reference while it parses, so the struct must stay in
    // place until then. An empty text stands for a flag that was not given, and ReadFlagTexts then
    // leaves that option at its default.
    std::string frames;
    std::string seed;
    std::string size;
    std::string botSkill;
    std::string ads;
    std::string signIn;
    // One element for each time the flag occurs, not for each entry: "--taps 30,90 --taps 150"
    // holds two texts here and becomes three frames later.
    std::vector<std::string> taps;
    std::vector<std::string> backs;
    std::vector<std::string> touches;
    std::vector<std::string> presses;
};

// One value an occurrence; the flag may be repeated.
CLI::Option* AddListFlag(CLI::App& app, const char* name, std::vector<std::string>& texts, const char* help) {
    // A vector option in CLI11 otherwise goes on taking the arguments that follow it. One argument
    // per occurrence stops that, and TakeAll keeps the values of a repeated flag together instead
    // of refusing the repeat.
    return app.add_option(name, texts, help)
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

void AddInputFlags(CLI::App& app, FlagTexts& texts, const std::vector<std::string>& controls,
                   CLI::Option* bot) {
    // A touch has a comma of its own, so each occurrence is one touch and not a list: splitting
    // "540,1400@30" at commas would break the point apart.
    AddListFlag(app, "--touch", texts.touches,
                "Touch at X,Y of the 1080x1920 reference (top-left origin) at frame F, lifting at F+1; "
                "may be repeated, e.g. 540,1400@30")
        ->check(CLI::Validator(CheckTouch, "X,Y@F"));
    AddListFlag(app, "--press", texts.presses,
                "Press these controls by name at these frames, e.g. panelPlay@30")
        ->check(PressListValidator(controls));
    AddListFlag(app, "--back", texts.backs, "Release the back key at these frames, e.g. 60,120")
        ->check(CLI::Validator(CheckFrameList, "F,..."));
    // Tied to the --bot option that AddFlags returned, so a skill given without the bot is refused
    // instead of having no effect.
    app.add_option("--bot-skill", texts.botSkill, "How often the bot times a tap well, from 0 to 1")
        ->check(CLI::Validator(CheckSkill, "S"))
        ->needs(bot);
}

void AddStandInFlags(CLI::App& app, FlagTexts& texts) {
    app.add_option(
           "--ads", texts.ads,
           "Stand-in ads: always ready, never ready, or filling with chance P (seeded), e.g. rate=0.5")
        ->check(CLI::Validator(CheckAdFill, "ready|never|rate=P"));
    app.add_option("--sign-in", texts.signIn, "Whether the stand-in games services' sign-in works")
        ->check(CLI::Validator(CheckSignIn, "fail|succeed"));
}

// Must run after the other Add functions. The exclusions below are looked up by name among the
// options already added, and CLI11 throws for a name it does not find, outside the try block that
// reports parse errors.
void AddRunFlags(CLI::App& app, Options& options) {
    CLI::Option* record =
        app.add_option("--record", options.recordFile, "Write the run's start and every input to this file")
            ->check(NonEmptyPath("a file to write the recording to"));
    CLI::Option* replay = app.add_option("--replay", options.replayFile,
                                         "Play a recorded run back headless, in a fresh data folder")
                              ->check(NonEmptyPath("a recording to play"));
    // These flags would change the input, the start or the length of a run that the recording
    // already fixes. Flags such as --data-dir, --dump-state and --verbose are left out and may
    // accompany a replay. A new flag that alters the run belongs in this list.
    for (const char* conflicting :
         {"--taps", "--touch", "--press", "--back", "--bot", "--bot-skill", "--seed", "--size", "--frames",
          "--screenshot", "--demo", "--ads", "--sign-in"}) {
        replay->excludes(conflicting);
    }
    record->excludes(replay);
    record->excludes("--demo"); // a replay plays the game
    app.add_flag("--verbose", options.verbose, "Show the developer's debug lines");
}

// Adds the general flags and hands back the --bot option, which AddInputFlags needs for
// --bot-skill; it therefore has to run first.
CLI::Option* AddFlags(CLI::App& app, Options& options, FlagTexts& texts) {
    CLI::Option* headless =
        app.add_flag("--headless", options.headless, "Run without a window, at exactly 1/60 s per frame");
    CLI::Option* frames =
        app.add_option("--frames", texts.frames, "Frames to run, then quit")
            ->check(CLI::Validator([](const std::string& text) { return CheckFrame(text, "a frame count"); },
                                   "N"));
    app.add_option("--seed", texts.seed, "Seed of the random source")->check(CLI::Validator(CheckSeed, "S"));
    app.add_option("--data-dir", options.dataDir, "Folder for preferences and save files")
        ->check(NonEmptyPath("a folder (leave the flag out for the default one)"));
    AddListFlag(app, "--taps", texts.taps, "Frames at which to tap, e.g. 30,90,150")
        ->check(CLI::Validator(CheckFrameList, "F,..."));
    CLI::Option* bot = app.add_flag(
        "--bot", options.bot,
        "Play by itself: tap when the wire will land, press through the menu, level-up and end screens");
    app.add_flag("--dump-state", options.dumpState, "Print the game's state as one JSON object at exit");
    app.add_flag("--demo", options.demo,
                 "Show the feature demo (drawing, interface, animation) instead of the game");
    app.add_option("--size", texts.size, "Window size in pixels, e.g. 540x960")
        ->check(CLI::Validator(CheckWindowSize, "WxH"));
    // The picture is of the last frame asked for, so the flag depends on --frames to say which one
    // that is.
    app.add_option("--screenshot", options.screenshot,
                   "Write frame N (of --frames N) to this PNG file, then quit")
        ->check(NonEmptyPath("a file to write the picture to"))
        ->needs(frames)
        ->excludes(headless);
    return bot;
}

// Every text was checked while parsing; these reads cannot fail.
void ReadFlagTexts(const FlagTexts& texts, Options& options) {
    // Each single text is skipped when empty, which keeps the default already in the options.
    if (!texts.frames.empty()) {
        ReadFrame(texts.frames, options.frames);
    }
    if (!texts.seed.empty()) {
        ReadNumber(std::string_view(texts.seed), options.seed);
    }
    if (!texts.size.empty()) {
        ReadWindowSize(texts.size, options.width, options.height);
    }
    if (!texts.botSkill.empty()) {
        ReadSkill(texts.botSkill, options.botSkill);
    }
    if (!texts.ads.empty()) {
        // The fill is created only when the flag was given, so the options still show whether the
        // command line chose one.
        ReadAdFill(texts.ads, options.adFill.emplace());
    }
    if (!texts.signIn.empty()) {
        // The check let through just two words, so anything but "succeed" is "fail" here.
        options.signInSucceeds = texts.signIn == "succeed";
    }
    // Frames are appended in the order written, neither sorted nor merged: "--taps 90,150 --taps
    // 30" gives 90, 150, 30.
    for (const std::string& text : texts.taps) {
        ReadFrameList(text, options.taps);
    }
    for (const std::string& text : texts.backs) {
        ReadFrameList(text, options.backs);
    }
    for (const std::string& text : texts.touches) {
        ReadTouch(text, options.touches.emplace_back());
    }
    for (const std::string& text : texts.presses) {
        // Returning ReadPress's result keeps the walk going; a false would silently drop the
        // presses after it, which the earlier check rules out.
        ForEachPiece(text, [&options](std::string_view piece) {
            return ReadPress(piece, options.presses.emplace_back());
        });
    }
}

} // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv,
                                   const std::vector<std::string>& controls) {
    // The parser holds references to these options and to the texts below, so both live in this
    // function until the reads are done.
    Options options;
    CLI::App app("Rimshot: tap to shoot a wire to the next platform.", "rimshot");
    FlagTexts texts;
    CLI::Option* bot = AddFlags(app, options, texts);
    AddInputFlags(app, texts, controls, bot);
    AddStandInFlags(app, texts);
    AddRunFlags(app, options);
    try {
        app.parse(argc, argv);
        // Reached only when the whole line was accepted: a refused flag or a help request throws
        // out of parse first, so no half-checked text is read.
        ReadFlagTexts(texts, options);
    } catch (const CLI::CallForHelp&) {
        // In CLI11 a call for help is itself a ParseError, so this handler must stand before the
        // general one, or --help would be reported as a mistake with code 2.
        std::cout << app.help();
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& error) {
        // Refusals go to the error stream, so standard output carries nothing from a failed start.
        std::cerr << "rimshot: " << error.what() << "\n\n" << app.help();
        return {std::nullopt, 2};
    }
    return {options, 0};
}

} // namespace rimshot
