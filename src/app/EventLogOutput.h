#pragma once

#include <memory>
#include <ostream>
#include <string>

namespace platform {
class Engine;
}

namespace app {

// Where `--events` writes: a file, or standard output for "-". It writes through the file
// descriptor itself so that a failed write (a full disk, a closed pipe) is kept with its
// reason rather than lost in a stream's state, and the run can end on it.
class EventLogOutput {
public:
    // Opens (creates or empties) `target`. Returns nullptr and sets `error` to one line naming
    // the file and the reason (a directory, a missing folder, no permission).
    static std::unique_ptr<EventLogOutput> Open(const std::string& target, std::string& error);
    ~EventLogOutput();
    EventLogOutput(const EventLogOutput&) = delete;
    EventLogOutput& operator=(const EventLogOutput&) = delete;

    // The stream to attach to the engine's event log.
    std::ostream& stream() { return m_stream; }
    // Empty while every write succeeded; else one line naming the file and why it failed.
    const std::string& error() const { return m_error; }

    // Call after every frame: on the first failed write it detaches the engine's event log,
    // prints the error once and asks the engine to quit with status 1.
    void AfterFrame(platform::Engine& engine);

private:
    class Buffer;
    EventLogOutput(int fd, bool ownsFd, std::string name);

    std::string m_name;
    std::string m_error;
    std::unique_ptr<Buffer> m_buffer;
    std::ostream m_stream;
    bool m_reported = false;
};

}  // namespace app
