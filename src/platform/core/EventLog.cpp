#include "platform/core/EventLog.h"

#include <cmath>
#include <fstream>

#include "platform/core/Time.h"

namespace platform {

namespace {
// Times are printed to the microsecond so the log is the same on every run.
double Round6(double seconds) {
    return std::round(seconds * 1e6) / 1e6;
}
}  // namespace

bool EventLog::AttachFile(const std::string& path) {
    auto file = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
    if (!*file)
        return false;
    m_file = std::move(file);
    m_stream = m_file.get();
    return true;
}

void EventLog::Detach() {
    m_stream = nullptr;
    m_file.reset();
}

void EventLog::Emit(nlohmann::json event) {
    if (m_stream == nullptr)
        return;
    nlohmann::json line = {{"t", Round6(m_time.time)},
                           {"u", Round6(m_time.unscaledTime)},
                           {"frame", m_time.frameCount}};
    line.update(event);
    *m_stream << line.dump() << '\n';
    m_stream->flush();
}

}  // namespace platform
