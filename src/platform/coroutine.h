#pragma once
// The one place that includes the standard coroutine header, so that a
// standard library that still ships it as <experimental/coroutine> can be
// swapped in here alone.
#if __has_include(<coroutine>)
#include <coroutine>
namespace pf::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace pf::coro
#else
// The web build's libc++ (Emscripten 3.1.6) still has the older header.
#include <experimental/coroutine>
namespace pf::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace pf::coro
#endif
