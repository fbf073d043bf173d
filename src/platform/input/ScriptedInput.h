#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/ScriptedInputEvent.h"

namespace platform {

class Engine;
class Input;

// Input played from a file, one JSON object a line, in time order:
//   {"at":1.0,"key":113,"down":true}          key code down/up
//   {"at":1.0,"axis":"Horizontal","value":1}   virtual axis value, held until changed
//   {"at":2,"button":"Jump","down":true}       named button down/up
//   {"at":3,"pointer":[640,360],"down":true}   mouse pointer at pixels (bottom-left origin);
//                                              without "down" a move
//   {"at":4,"click":"Canvas/MainMenu/Play"}    press and release on that UI object
// "frame": N (1 = first frame) may stand instead of "at" (unscaled seconds). Blank lines and
// lines starting with '#' are skipped. Names and paths are texts without control characters;
// axis values and pointer coordinates are within +-kMaxMagnitude.
//
// Cost: parsing is linear in the file; Feed is linear in the events it delivers plus the
// events delivered out of file order before it ("at" and "frame" lines interleaved).
class ScriptedInput {
public:
    static constexpr size_t kMaxLineBytes = 4096;              // one line, end of line aside
    static constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;  // the whole file
    static constexpr double kMaxMagnitude = 1e6;               // axis values and pixels

    // Parses `text`. On bad input returns false with `error` = "<label>:<line>: <what>" for
    // the first bad line and leaves `out` empty.
    static bool Parse(std::string_view text, std::string_view label,
                      std::vector<ScriptedInputEvent>& out, std::string& error);
    // Reads and parses a file; nullptr with `error` naming the file (and line) on failure.
    // A directory is refused; a pipe or device is read up to kMaxFileBytes.
    static std::unique_ptr<ScriptedInput> Load(const std::filesystem::path& path,
                                               std::string& error);

    ScriptedInput(std::vector<ScriptedInputEvent> events, std::string label);

    // Feeds the engine's Input subsystem each frame from now on (and clicks through its
    // EventSystem). The engine keeps the script alive. Returns false when there is no Input.
    static bool Attach(Engine& engine, std::unique_ptr<ScriptedInput> script);

    // Delivers every event due at the engine's current unscaled time and frame.
    void Feed(Engine& engine, Input& input);
    bool finished() const { return m_next >= m_events.size(); }
    const std::vector<ScriptedInputEvent>& events() const { return m_events; }

    // A click on a path that does not resolve logs an error naming the line and path, and
    // (when set) asks the engine to quit with status 1.
    bool quitOnError = true;

private:
    bool Due(const ScriptedInputEvent& e, const Engine& engine) const;
    void Deliver(const ScriptedInputEvent& e, Engine& engine, Input& input);

    std::vector<ScriptedInputEvent> m_events;
    std::vector<bool> m_done;
    std::string m_label;
    size_t m_next = 0;                         // first event not yet delivered
    bool m_hasAt = false, m_hasFrame = false;  // which kinds of time the script uses
};

}  // namespace platform
