// Feeds arbitrary bytes to the scripted input parser: it must return an error message or a
// list of events, never crash, and what it returns must keep the parser's promises.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/ScriptedInput.h"

namespace {

using platform::ScriptedInput;
using platform::ScriptedInputEvent;

bool Bounded(float v) {
    return std::isfinite(v) && std::fabs(v) <= ScriptedInput::kMaxMagnitude;
}

// Each kind of time is in order; numbers are finite and bounded; names are one line.
bool Sound(const std::vector<ScriptedInputEvent>& events) {
    double lastAt = 0;
    int64_t lastFrame = 0;
    for (const ScriptedInputEvent& e : events) {
        if (e.byFrame) {
            if (e.frame < lastFrame)
                return false;
            lastFrame = e.frame;
        } else {
            if (!std::isfinite(e.at) || e.at < lastAt)
                return false;
            lastAt = e.at;
        }
        if (!Bounded(e.value) || !Bounded(e.position.x) || !Bounded(e.position.y))
            return false;
        for (const char c : e.name) {
            if (static_cast<unsigned char>(c) < 0x20)
                return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<ScriptedInputEvent> events;
    std::string error;
    const bool ok = ScriptedInput::Parse(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", events, error);
    // A failure explains itself in one line that names the input, and keeps nothing.
    if (!ok &&
        (error.rfind("fuzz:", 0) != 0 || error.find('\n') != std::string::npos || !events.empty()))
        __builtin_trap();
    if (ok && !Sound(events))
        __builtin_trap();
    return 0;
}
