#pragma once

// RIMSHOT_ASSERT(condition, "message") stops the program when code breaks a promise another part of the
// code relies on (a programmer error, never bad input or a missing object the game tolerates): it prints
// the condition, the message, the file and the line, and aborts. Checked in debug and sanitizer builds
// (RIMSHOT_ASSERTS is defined); elsewhere the condition is not evaluated.

namespace rimshot {

[[noreturn]] void FailAssertion(const char* condition, const char* message, const char* file, int line);

// Whether this build checks RIMSHOT_ASSERT conditions.
#if defined(RIMSHOT_ASSERTS)
inline constexpr bool kAssertsOn = true;
#else
inline constexpr bool kAssertsOn = false;
#endif

} // namespace rimshot

#if defined(RIMSHOT_ASSERTS)
#define RIMSHOT_ASSERT(condition, message)                                                                   \
    ((condition) ? static_cast<void>(0) : ::rimshot::FailAssertion(#condition, message, __FILE__, __LINE__))
#else
// Unevaluated, but the names in the condition still count as used.
#define RIMSHOT_ASSERT(condition, message) static_cast<void>(sizeof(!(condition)))
#endif
