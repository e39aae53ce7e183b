#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace rimshot {
namespace {

struct LoggedMessage {
    LogLevel level;
    std::string text;
    bool operator==(const LoggedMessage&) const = default;
};

// The sink holds a reference, so the vector must outlive the time the sink is installed. The text
// is copied because a string_view does not own its characters.
Log::Sink CollectInto(std::vector<LoggedMessage>& messages) {
    return [&messages](LogLevel level, std::string_view text) {
        messages.push_back({level, std::string(text)});
    };
}

// Nested captures restore each other: SetSink hands back the sink it replaced, null when there was none.
TEST(LogTest, SetSinkReturnsThePreviousSink) {
    std::vector<LoggedMessage> outer;
    std::vector<LoggedMessage> inner;
    const Log::Sink original = Log::SetSink(CollectInto(outer));
    Log::Debug("to outer");
    Log::Sink previous = Log::SetSink(CollectInto(inner));
    Log::Error("to inner");
    Log::SetSink(std::move(previous));
    Log::Debug("to outer again");
    const Log::Sink restored = Log::SetSink(original);

    EXPECT_EQ(outer, (std::vector<LoggedMessage>{{LogLevel::Debug, "to outer"},
                                                 {LogLevel::Debug, "to outer again"}}));
    EXPECT_EQ(inner, (std::vector<LoggedMessage>{{LogLevel::Error, "to inner"}}));
    ASSERT_TRUE(restored);
    restored(LogLevel::Debug, "direct");
    EXPECT_EQ(outer.back().text, "direct");
}

// Debug lines stay off the terminal unless verbose; warnings and errors always show, unless quiet.
TEST(LogTest, WritesPrefixedLinesToStandardErrorByLevel) {
    const Log::Sink original = Log::SetSink(nullptr);
    ::testing::internal::CaptureStderr();
    Log::Debug("hidden debug");
    Log::Warning("no sound");
    Log::Error("save failed");
    Log::SetVerbose(true);
    Log::Debug("ready");
    Log::SetVerbose(false);
    Log::SetQuiet(true);
    Log::Error("hidden");
    Log::SetQuiet(false);
    const std::string written = ::testing::internal::GetCapturedStderr();
    Log::SetSink(original);

    EXPECT_EQ(written, "[warning] no sound\n[error] save failed\n[debug] ready\n");
}

// A sink takes the place of standard error and hears everything, quiet or not.
TEST(LogTest, SinkReceivesMessagesEvenWhenQuiet) {
    std::vector<LoggedMessage> messages;
    const Log::Sink original = Log::SetSink(CollectInto(messages));
    ::testing::internal::CaptureStderr();
    Log::SetQuiet(true);
    Log::Write(LogLevel::Error, "quiet error");
    Log::SetQuiet(false);
    Log::Write(LogLevel::Debug, "loud info");
    const std::string written = ::testing::internal::GetCapturedStderr();
    Log::SetSink(original);

    EXPECT_EQ(messages,
              (std::vector<LoggedMessage>{{LogLevel::Error, "quiet error"}, {LogLevel::Debug, "loud info"}}));
    EXPECT_EQ(written, "");
}

// The save writer logs from its own thread; a sink with no lock of its own still sees every message whole.
TEST(LogTest, MessagesFromTwoThreadsAllArrive) {
    std::vector<LoggedMessage> messages;
    const Log::Sink original = Log::SetSink(CollectInto(messages));
    constexpr int kEach = 5000;
    auto logMany = [](const std::string& who) {
        for (int i = 0; i < kEach; ++i) {
            Log::Debug(who + std::to_string(i));
        }
    };
    std::thread writer(logMany, "writer ");
    logMany("main ");
    writer.join();
    Log::SetSink(original);

    ASSERT_EQ(messages.size(), 2u * kEach);
    int nextMain = 0;
    int nextWriter = 0;
    for (const LoggedMessage& message : messages) {
        if (message.text.starts_with("main ")) {
            EXPECT_EQ(message.text, "main " + std::to_string(nextMain++));
        } else {
            EXPECT_EQ(message.text, "writer " + std::to_string(nextWriter++));
        }
    }
}

// A sink that removes itself while it runs must neither deadlock nor lose its own state mid-call.
TEST(LogTest, SinkMayReplaceItselfWhileRunning) {
    std::vector<std::string> seen;
    const Log::Sink original = Log::SetSink(nullptr);
    Log::SetSink([&seen, tag = std::string(64, 't')](LogLevel, std::string_view text) {
        Log::SetSink(nullptr);
        seen.push_back(tag.substr(0, 1) + std::string(text));
    });
    Log::SetQuiet(true);
    Log::Debug("once");
    Log::Debug("after removal");
    Log::SetQuiet(false);
    Log::SetSink(original);

    EXPECT_EQ(seen, std::vector<std::string>{"tonce"});
}

} // namespace
} // namespace rimshot
