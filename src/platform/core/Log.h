#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace rimshot {

enum class LogLevel { Debug, Warning, Error };

// The log, written to standard error. Debug lines are texts for the developer and reach standard error
// only when verbose (--verbose); warnings and errors always do. Tests capture everything with a sink.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Replaces where messages go (null: standard error); returns the previous sink.
    static Sink SetSink(Sink sink);
    // Silences standard error (headless runs keep stdout clean for their JSON); sinks still receive.
    static void SetQuiet(bool quiet);
    // Lets debug lines through to standard error (off by default).
    static void SetVerbose(bool verbose);

    // While one lives, lines logged on other threads wait for it to go (its own thread's go through):
    // for a moment in which standard error leads elsewhere.
    class HoldOtherThreads {
    public:
        HoldOtherThreads();
        HoldOtherThreads(const HoldOtherThreads&) = delete;
        HoldOtherThreads& operator=(const HoldOtherThreads&) = delete;

    private:
        std::unique_lock<std::recursive_mutex> lock;
    };
};

} // namespace rimshot
