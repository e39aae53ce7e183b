/*
 * Takes the place of the log sink while it lives and sorts messages by level; a warning goes into
 * two lists.
 */
#include "support/LogCapture.h"

namespace rimshot::testing {

LogCapture::LogCapture() {
    previous = Log::SetSink([this](LogLevel level, std::string_view message) {
        (level == LogLevel::Error ? errors : notes).emplace_back(message);
        if (level == LogLevel::Warning) {
            warnings.emplace_back(message);
        }
    });
    Log::SetQuiet(true);
}

LogCapture::~LogCapture() {
    // Each capture puts back the sink it found, so nested ones must end in reverse order.
    Log::SetSink(previous);
    Log::SetQuiet(false);
}

bool LogCapture::Contains(const std::string& fragment) const {
    for (const auto* list : {&errors, &notes}) {
        for (const std::string& message : *list) {
            if (message.find(fragment) != std::string::npos) {
                return true;
            }
        }
    }
    return false;
}

} // namespace rimshot::testing
