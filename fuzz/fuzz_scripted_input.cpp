// Feeds arbitrary bytes to the scripted input parser: it must return an error message or a
// list of events, never crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/ScriptedInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<platform::ScriptedInputEvent> events;
    std::string error;
    const bool ok = platform::ScriptedInput::Parse(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", events, error);
    // A failure always explains itself and keeps nothing.
    if (!ok && (error.empty() || !events.empty()))
        __builtin_trap();
    return 0;
}
