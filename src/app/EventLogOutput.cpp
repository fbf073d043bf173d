/*
 * Sends the event log to a file descriptor and keeps the reason of the first failed write. The
 * stream hands its characters to Buffer, which gathers them and writes on a flush or once 64 KiB
 * are pending. A failure goes into m_error, which Buffer shares with its owner; from then on
 * Buffer refuses output, and AfterFrame reports the text and ends the run.
 */
#include "app/EventLogOutput.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <streambuf>
#include <vector>

#include "platform/core/Engine.h"

namespace app {

// Collects a line's characters and writes them to the descriptor on flush (the event log
// flushes every line). The first failed write is kept; later output is dropped.
class EventLogOutput::Buffer : public std::streambuf {
public:
    Buffer(int fd, bool ownsFd, std::string& error, const std::string& name)
        : m_fd(fd), m_ownsFd(ownsFd), m_error(error), m_name(name) {}
    ~Buffer() override {
        sync();
        if (m_ownsFd)
            ::close(m_fd);
    }

protected:
    // The class sets no put area, so each single character put into the stream arrives here.
    int_type overflow(int_type c) override {
        if (!m_error.empty())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            m_pending.push_back(traits_type::to_char_type(c));
        return m_pending.size() >= kFlushBytes && sync() != 0 ? traits_type::eof()
                                                              : traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        if (!m_error.empty())
            return 0;
        m_pending.insert(m_pending.end(), s, s + n);
        if (m_pending.size() >= kFlushBytes && sync() != 0)
            return 0;
        return n;
    }
    int sync() override {
        size_t written = 0;
        // A write may take only part of the data, so the loop goes on from written. EINTR means a
        // signal came first, and the call is repeated.
        while (m_error.empty() && written < m_pending.size()) {
            const ssize_t n = ::write(m_fd, m_pending.data() + written, m_pending.size() - written);
            if (n > 0)
                written += static_cast<size_t>(n);
            else if (n < 0 && errno != EINTR)
                m_error =
                    "--events " + m_name + ": cannot write the event log: " + std::strerror(errno);
        }
        // Cleared after a failure too, so the unwritten data is dropped and does not pile up.
        m_pending.clear();
        return m_error.empty() ? 0 : -1;
    }

private:
    static constexpr size_t kFlushBytes = 64 * 1024;
    int m_fd;
    bool m_ownsFd;
    // Both references point to members of EventLogOutput that are declared before m_buffer and so
    // destroyed after it; the sync in ~Buffer may still store an error.
    std::string& m_error;
    const std::string& m_name;
    std::vector<char> m_pending;
};

std::unique_ptr<EventLogOutput> EventLogOutput::Open(const std::string& target,
                                                     std::string& error) {
    // std::make_unique cannot reach the private constructor. Standard output is not owned, so it
    // stays open after this object.
    if (target == "-")
        return std::unique_ptr<EventLogOutput>(new EventLogOutput(STDOUT_FILENO, false, "-"));
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "--events " + target + ": cannot create the file: " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<EventLogOutput>(new EventLogOutput(fd, true, target));
}

EventLogOutput::EventLogOutput(int fd, bool ownsFd, std::string name)
    : m_name(std::move(name)),
      m_buffer(std::make_unique<Buffer>(fd, ownsFd, m_error, m_name)),
      m_stream(m_buffer.get()) {}

EventLogOutput::~EventLogOutput() {
    m_stream.flush();
}

void EventLogOutput::AfterFrame(platform::Engine& engine) {
    if (m_error.empty() || m_reported)
        return;
    m_reported = true;
    engine.events().Detach();
    std::cerr << "vantage: " << m_error << '\n';
    engine.Quit(1);
}

}  // namespace app
