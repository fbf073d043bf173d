#pragma once

#include <iosfwd>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

struct Time;

// The JSON-lines event log that tests and tools read (the game never does). Each event gets
// the game time `t`, the unscaled time `u` and the `frame` number. Disabled until a stream is
// attached.
class EventLog {
public:
    explicit EventLog(const Time& time) : m_time(time) {}

    void Attach(std::ostream& stream) { m_stream = &stream; }
    // Opens a file for writing; returns false when it cannot be created.
    bool AttachFile(const std::string& path);
    void Detach();
    bool enabled() const { return m_stream != nullptr; }

    // `event` must be a JSON object with at least "ev". Ill-formed UTF-8 in its strings is
    // written as U+FFFD.
    void Emit(nlohmann::json event);

private:
    const Time& m_time;
    std::ostream* m_stream = nullptr;
    std::unique_ptr<std::ostream> m_file;
};

}  // namespace platform
