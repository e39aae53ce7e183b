#pragma once

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace rimshot {

// libc++ before 17 (the web compiler's) has no from_chars or to_chars for floating-point numbers; there
// these stand in for them, through the C library (whose "C" locale the program never changes).
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
inline constexpr bool kCharConvHasFloats = false;
#else
inline constexpr bool kCharConvHasFloats = true;
#endif

// Reads what from_chars reads: the whole text, no leading space or plus sign, no hexadecimal.
template <class Float>
bool FloatFromChars(std::string_view text, Float& value) {
    const std::string_view magnitude = text.substr(!text.empty() && text.front() == '-' ? 1 : 0);
    if (magnitude.empty() || magnitude.front() == '+' || magnitude.front() == '-' ||
        std::isspace(static_cast<unsigned char>(magnitude.front())) != 0 || magnitude.starts_with("0x") ||
        magnitude.starts_with("0X")) {
        return false;
    }
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const double read = std::strtod(copy.c_str(), &end);
    const bool fits =
        !std::isfinite(read) || std::abs(read) <= static_cast<double>(std::numeric_limits<Float>::max());
    if (end != copy.c_str() + copy.size() || errno == ERANGE || !fits) {
        return false;
    }
    value = static_cast<Float>(read);
    return true;
}

// The shortest text that reads back as the same number, as to_chars writes it (1.81f as "1.81").
template <class Float>
std::string ShortestFloatText(Float value) {
    char buffer[40];
    for (int digits = 1; digits <= std::numeric_limits<Float>::max_digits10; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (static_cast<Float>(std::strtod(buffer, nullptr)) == value) {
            break;
        }
    }
    return buffer;
}

} // namespace rimshot
