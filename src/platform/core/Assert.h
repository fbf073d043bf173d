#pragma once

// Checks for programmer errors: a broken contract of an engine call (a handle used after its
// target is gone, a negative frame step, a list changed while it is being walked). Active in
// builds without NDEBUG; a failure prints the place and the message and aborts, so the bug is
// found where it happens. Bad data (scenes, templates, saves) is never asserted: it gets a
// clear message through the log instead.
//
//     VANTAGE_ASSERT(delta >= 0, "Step needs a non-negative frame time");
#ifdef NDEBUG
#define VANTAGE_ASSERT(cond, msg) static_cast<void>(sizeof(static_cast<bool>(cond)))
#else
#define VANTAGE_ASSERT(cond, msg) \
    ((cond) ? static_cast<void>(0) : ::platform::AssertFailed(#cond, (msg), __FILE__, __LINE__))
#endif

namespace platform {

// Prints "file:line: assertion failed: cond: msg" to stderr and aborts.
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file,
                               int line);

}  // namespace platform
