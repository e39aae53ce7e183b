/*
 * Checks the command line from both sides of its limits. Refused values go through the whole
 * program, because the exit code, the error text and the absence of files can only be seen there.
 * Accepted values go straight to the parser, whose options are compared field by field, so no game
 * has to run. A change to a range or a message therefore needs both tables looked at together.
 */
#include "ProgramRun.h"

#include "platform/app/Options.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace rimshot::testing {
namespace {

// Without a newline, find gives npos and substr then returns the whole text, so a one-line message
// needs no special case.
std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// A bad value is refused before anything runs: exit code 2, and a first line that names the flag and the
// reason, short enough to read. The run would otherwise print its state and make its data folders, which
// all point into a scratch folder that must stay empty.
TEST(CommandLine, BadValuesAreRefusedWithAOneLineReasonAndNothingRuns) {
    // Twice the length allowed for the error line below, so a message that repeated the value in
    // full would fail the size check.
    const std::string manyDigits(400, '7');
    struct Case {
        std::string arguments;
        const char* flag;
        const char* reason; // a word of the reason's line
    };
    // Several values sit just past a limit: 2147483648 is one more than a 32-bit signed integer
    // holds, and 18446744073709551616 is 2 to the 64th, one more than a 64-bit unsigned seed
    // holds. 1e39 overflows a float and 1e400 even a double. An empty reason is found in any line,
    // so "--frames -3" checks only the flag's name and the exit code, not the wording.
    const Case cases[] = {
        {"--frames 0", "--frames", "frame count"},
        {"--frames -3", "--frames", ""},
        {"--frames 99999999999999999999", "--frames", "frame count"},
        {"--frames 2147483648", "--frames", "frame count"},
        {"--frames 1.5", "--frames", "frame count"},
        {"--taps ,,, --bot", "--taps", "empty entry"},
        {"--taps 10,,20", "--taps", "empty entry"},
        {"--taps 10,", "--taps", "empty entry"},
        {"--taps ''", "--taps", "empty entry"},
        {"--taps 10,x", "--taps", "\"x\" is not a frame"},
        {"--taps 0", "--taps", "is not a frame"},
        {"--back ,,, --bot", "--back", "empty entry"},
        {"--back 99999999999999999999", "--back", "is not a frame"},
        {"--press , --bot", "--press", "empty entry"},
        {"--press panelPlay@3,,", "--press", "empty entry"},
        {"--press panelPlay@99999999999999999999", "--press", "is not a press"},
        {"--touch 1e39,5@3", "--touch", "is not a touch"},
        {"--touch nan,5@3", "--touch", "is not a touch"},
        {"--touch 5,inf@3", "--touch", "is not a touch"},
        {"--touch 5,2000000@3", "--touch", "is not a touch"},
        {"--touch 5,5@0", "--touch", "is not a touch"},
        {"--seed 18446744073709551616", "--seed", "is not a seed"},
        {"--seed " + manyDigits, "--seed", "is not a seed"},
        {"--seed 1x", "--seed", "is not a seed"},
        {"--seed ''", "--seed", "is not a seed"},
        {"--bot --bot-skill nan", "--bot-skill", "is not a skill"},
        {"--bot --bot-skill 1e400", "--bot-skill", "is not a skill"},
        {"--bot --bot-skill 1.0001", "--bot-skill", "is not a skill"},
        {"--size 0x0", "--size", "is not a window size"},
        {"--size 99999999999x960", "--size", "is not a window size"},
        {"--size 540x", "--size", "is not a window size"},
        {"--data-dir ''", "--data-dir", "the path is empty"},
        {"--screenshot '' --frames 2", "--screenshot", "the path is empty"},
        {"--record ''", "--record", "the path is empty"},
        {"--replay ''", "--replay", "the path is empty"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.arguments);
        // A new folder for each case, so files left by one case cannot make the next one fail its
        // emptiness check.
        const TempFolder scratch;
        const std::string folder = scratch.Path().string();
        const ProgramResult result =
            RunRimshot("--headless --dump-state " + test.arguments,
                       "-C '" + folder + "' HOME='" + folder + "' XDG_DATA_HOME='" + folder + "'");
        EXPECT_EQ(result.exitCode, 2);
        const std::string line = FirstLine(result.errors);
        EXPECT_TRUE(line.starts_with(std::string("rimshot: ") + test.flag + ":")) << line;
        EXPECT_NE(line.find(test.reason), std::string::npos) << line;
        EXPECT_LT(line.size(), 200u) << line;
        // The state dump was asked for, so empty output shows that the program stopped before
        // reaching it.
        EXPECT_EQ(result.output, "");
        EXPECT_TRUE(std::filesystem::is_empty(scratch.Path())) << "the run made files";
    }
}

// The edges of each range are taken, and every occurrence of a list flag adds to the list.
TEST(CommandLine, ValuesAtTheEdgesOfTheirRangesAreTaken) {
    const std::vector<std::string> controls = {"panelPlay", "audioButton"};
    // Takes the arguments by value because it puts the program's name in front, where argv[0]
    // belongs. If parsing fails, the expectation records it and default options are returned, so
    // the remaining checks still run instead of reading an empty optional.
    const auto parse = [&controls](std::vector<const char*> arguments) {
        arguments.insert(arguments.begin(), "rimshot");
        const ParsedCommandLine parsed =
            ParseCommandLine(static_cast<int>(arguments.size()), arguments.data(), controls);
        EXPECT_TRUE(parsed.options.has_value());
        return parsed.options.value_or(Options());
    };
    // The largest 64-bit unsigned value, one below the seed refused above.
    EXPECT_EQ(parse({"--seed", "18446744073709551615"}).seed, 18446744073709551615u);
    EXPECT_EQ(parse({"--seed", "0"}).seed, 0u);
    EXPECT_EQ(parse({"--frames", "2147483647"}).frames, 2147483647);
    // Entries keep their command-line order across both forms: "1" and then "2,3" give 1, 2, 3.
    EXPECT_EQ(parse({"--taps", "1", "--taps", "2,3", "--bot"}).taps, (std::vector<long>{1, 2, 3}));
    EXPECT_EQ(parse({"--back", "4,5", "--back", "6"}).backs, (std::vector<long>{4, 5, 6}));
    EXPECT_EQ(parse({"--bot", "--bot-skill", "0"}).botSkill, 0.0f);
    EXPECT_EQ(parse({"--bot", "--bot-skill", "1"}).botSkill, 1.0f);

    const Options sized = parse({"--size", "64x4096"});
    EXPECT_EQ(sized.width, 64);
    EXPECT_EQ(sized.height, 4096);

    const Options pressed =
        parse({"--press", "panelPlay@30,audioButton@2147483647", "--press", "panelPlay@5"});
    // Stops the test on a wrong count, since the lines after it index into the list. Entries 0 and
    // 1 come from the first flag's comma list and entry 2 from the second flag.
    ASSERT_EQ(pressed.presses.size(), 3u);
    EXPECT_EQ(pressed.presses[1].control, "audioButton");
    EXPECT_EQ(pressed.presses[1].frame, 2147483647);
    EXPECT_EQ(pressed.presses[2].frame, 5);

    // The leading minus must be read as part of the value, not as a new flag. One million is
    // accepted in either direction, while the two million in the table above is refused.
    const Options touched = parse({"--touch", "-1000000,1000000@1", "--touch", "540,1400@2"});
    ASSERT_EQ(touched.touches.size(), 2u);
    EXPECT_EQ(touched.touches[0].point.x, -1000000.0f);
    EXPECT_EQ(touched.touches[1].frame, 2);
}

} // namespace
} // namespace rimshot::testing
