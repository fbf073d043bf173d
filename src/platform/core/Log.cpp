#include "platform/core/Log.h"

namespace platform {

void Log::Write(LogLevel level, std::string_view text) {
    if (level == LogLevel::Error)
        ++m_errors;
    for (const Sink& sink : m_sinks)
        sink(level, text);
}

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

}  // namespace platform
