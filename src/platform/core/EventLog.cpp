#include "platform/core/EventLog.h"

#include <cmath>
#include <fstream>

#include "platform/core/Time.h"
#include "platform/core/Utf8.h"

namespace platform {

namespace {
// Times are printed to the microsecond so the log is the same on every run.
double Round6(double seconds) {
    return std::round(seconds * 1e6) / 1e6;
}
// Replaces ill-formed UTF-8 in every string value, so one bad name or message cannot make the
// JSON writer throw and end the log.
void RepairStrings(nlohmann::json& value) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (!IsValidUtf8(text))
            value = ValidUtf8(text);
    } else if (value.is_structured()) {
        for (nlohmann::json& item : value)
            RepairStrings(item);
    }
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
    RepairStrings(event);
    line.update(event);
    // Keys are the engine's own words; `replace` is the last guard should one ever be bad.
    *m_stream << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    m_stream->flush();
}

}  // namespace platform
