#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace rimshot {

// Opens a web address in the system's browser. Only http:// and https:// addresses of printable ASCII
// without spaces are opened, and never through a shell: the desktop starts xdg-open with the address as
// its one argument. Main thread only.
class ExternalAddress {
public:
    // Hands an accepted address on; true when it was opened.
    using Opener = std::function<bool(const std::string& address)>;

    static constexpr size_t kMaxLength = 2048;

    // Validates and opens; false (and a logged message) for a refused address or a failed start.
    static bool Open(const std::string& address);
    static bool IsAllowed(std::string_view address);
    // Replaces what opens accepted addresses (tests, headless runs); null restores xdg-open. Returns the
    // previous opener.
    static Opener SetOpener(Opener opener);
};

} // namespace rimshot
