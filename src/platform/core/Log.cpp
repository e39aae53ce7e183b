#include "platform/core/Log.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace rimshot {

namespace {

struct LogState {
    // Recursive so that a sink which replaces the sink does not deadlock its own thread.
    std::recursive_mutex mutex;
    // Shared so that a sink replaced while it runs stays alive until it returns.
    std::shared_ptr<const Log::Sink> sink;
    bool quiet = false;
    bool verbose = false;
};

// Built on first use, so objects constructed before main can log too.
LogState& State() {
    static LogState state;
    return state;
}

std::string_view Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Error:
        return "[error] ";
    case LogLevel::Warning:
        return "[warning] ";
    case LogLevel::Debug:
        break;
    }
    return "[debug] ";
}

// One write per line, so lines from different threads never interleave.
void WriteLineToStandardError(LogLevel level, std::string_view message) {
    std::string line;
    line.reserve(Prefix(level).size() + message.size() + 1);
    line.append(Prefix(level)).append(message).push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
}

} // namespace

void Log::Debug(std::string_view message) {
    Write(LogLevel::Debug, message);
}

void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}

void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

// Messages are handed on under the lock: a sink sees them one at a time, in order, from any thread.
void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.sink) {
        const std::shared_ptr<const Sink> sink = state.sink;
        (*sink)(level, message);
    } else if (!state.quiet && (level != LogLevel::Debug || state.verbose)) {
        WriteLineToStandardError(level, message);
    }
}

Log::Sink Log::SetSink(Sink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::shared_ptr<const Sink> previous = std::exchange(state.sink, nullptr);
    if (sink) {
        state.sink = std::make_shared<const Sink>(std::move(sink));
    }
    return previous ? *previous : Sink{};
}

void Log::SetQuiet(bool quiet) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.quiet = quiet;
}

Log::HoldOtherThreads::HoldOtherThreads() : lock(State().mutex) {}

void Log::SetVerbose(bool verbose) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.verbose = verbose;
}

} // namespace rimshot
