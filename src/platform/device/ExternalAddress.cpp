#include "platform/device/ExternalAddress.h"

#include "platform/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace rimshot {

namespace {

constexpr size_t kShownLength = 120;

// Built on first use, so it is ready even when called during static initialization. The reference
// lets SetOpener swap the stored value in place.
ExternalAddress::Opener& CurrentOpener() {
    static ExternalAddress::Opener opener;
    return opener;
}

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

bool HasPrefixIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
        if (lower != prefix[i]) {
            return false;
        }
    }
    return true;
}

// Returns a view into the caller's characters. Empty means either no known scheme or nothing after
// it, which is why RefusalReason tests the scheme first.
std::string_view SchemeRest(std::string_view address) {
    for (std::string_view scheme : {"http://", "https://"}) {
        if (HasPrefixIgnoringCase(address, scheme)) {
            return address.substr(scheme.size());
        }
    }
    return {};
}

// Why an address is refused; empty when it may be opened.
std::string_view RefusalReason(std::string_view address) {
    if (address.empty()) {
        return "it is empty";
    }
    if (address.size() > ExternalAddress::kMaxLength) {
        return "it is too long";
    }
    for (char ch : address) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters.
        const auto c = static_cast<unsigned char>(ch);
        if (IsControl(c)) {
            return "it contains control characters";
        }
        if (c == ' ') {
            return "it contains spaces";
        }
        if (c >= 0x80) {
            return "it contains characters outside ASCII (percent-encode them)";
        }
    }
    if (!HasPrefixIgnoringCase(address, "http://") && !HasPrefixIgnoringCase(address, "https://")) {
        return "only http:// and https:// addresses are opened";
    }
    const std::string_view rest = SchemeRest(address);
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') {
        return "it names no host";
    }
    return {};
}

// The address as it can safely stand in a log line: shortened, other bytes than printable ASCII escaped.
std::string Printable(std::string_view address) {
    std::string shown;
    for (char ch : address.substr(0, kShownLength)) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsControl(c) || c >= 0x80) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            shown += escaped;
        } else {
            shown += ch;
        }
    }
    if (address.size() > kShownLength) {
        shown += "...";
    }
    return shown;
}

#ifdef __EMSCRIPTEN__
// In a page the browser opens it, in a new tab that cannot reach back to the game's page (so the browser
// gives no handle back to check: a blocked pop-up is the browser's to report).
// clang-format off
EM_JS(void, OpenInNewTab, (const char* address), {
    window.open(UTF8ToString(address), '_blank', 'noopener,noreferrer');
});
// clang-format on

bool SpawnSystemOpener(const std::string& address) {
    OpenInNewTab(address.c_str());
    return true;
}
#else
// Starts xdg-open with the address as its only argument (no shell, the environment inherited) and
// reaps it in the background so that it leaves no zombie.
bool SpawnSystemOpener(const std::string& address) {
    char program[] = "xdg-open";
    std::string argument = address;
    char* const arguments[] = {program, argument.data(), nullptr};
    pid_t child = 0;
    const int result = posix_spawnp(&child, program, nullptr, nullptr, arguments, environ);
    if (result != 0) {
        Log::Error(std::string("Could not start xdg-open: ") + std::strerror(result));
        return false;
    }
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}
#endif

} // namespace

bool ExternalAddress::IsAllowed(std::string_view address) {
    return RefusalReason(address).empty();
}

bool ExternalAddress::Open(const std::string& address) {
    const std::string_view reason = RefusalReason(address);
    if (!reason.empty()) {
        Log::Error("Refused to open the address \"" + Printable(address) + "\": " + std::string(reason) +
                   ".");
        return false;
    }
    Log::Debug("Opening the address " + address);
    // A copy, so that an opener which replaces the opener stays alive while it runs.
    const Opener opener = CurrentOpener();
    const bool opened = opener ? opener(address) : SpawnSystemOpener(address);
    if (!opened) {
        Log::Error("Could not open the address " + address);
    }
    return opened;
}

ExternalAddress::Opener ExternalAddress::SetOpener(Opener opener) {
    return std::exchange(CurrentOpener(), std::move(opener));
}

} // namespace rimshot
