#pragma once
// The one place that includes the standard coroutine header, so that a
// standard library that still ships it as <experimental/coroutine> can be
// swapped in here alone.
#include <coroutine>

namespace pf::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace pf::coro
