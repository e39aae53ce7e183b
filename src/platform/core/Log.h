#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace rimshot {

enum class LogLevel { Info, Error };

// The debug log: texts for the developer, written to standard error. Tests capture it with a sink.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Replaces where messages go (null: standard error); returns the previous sink.
    static Sink SetSink(Sink sink);
    // Silences standard error (headless runs keep stdout clean for their JSON); sinks still receive.
    static void SetQuiet(bool quiet);
};

} // namespace rimshot
