#pragma once

#include "platform/core/Log.h"

#include <string>
#include <vector>

namespace rimshot::testing {

// Collects every log message while it lives, and keeps them off standard error.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Errors() const { return errors; }
    // Debug lines and warnings.
    const std::vector<std::string>& Notes() const { return notes; }
    // The warnings among the notes.
    const std::vector<std::string>& Warnings() const { return warnings; }
    bool Contains(const std::string& fragment) const;
    // Forgets what was captured so far.
    void Clear() {
        errors.clear();
        notes.clear();
        warnings.clear();
    }

private:
    std::vector<std::string> errors;
    std::vector<std::string> notes;
    std::vector<std::string> warnings;
    Log::Sink previous;
};

} // namespace rimshot::testing
