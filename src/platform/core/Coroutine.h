#pragma once

// The coroutine library under one name. Older standard libraries (libc++ 14, which the web compiler
// ships) keep it in <experimental/coroutine> as std::experimental; newer ones in <coroutine> as std.
#if __has_include(<coroutine>)
#include <coroutine>
namespace rimshot::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
} // namespace rimshot::coro
#else
#include <experimental/coroutine>
namespace rimshot::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace rimshot::coro
#endif
