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
    const std::vector<std::string>& Infos() const { return infos; }
    bool Contains(const std::string& fragment) const;
    // Forgets what was captured so far.
    void Clear() {
        errors.clear();
        infos.clear();
    }

private:
    std::vector<std::string> errors;
    std::vector<std::string> infos;
    Log::Sink previous;
};

} // namespace rimshot::testing
