#include "platform/core/Log.h"

#include "platform/core/Utf8.h"

namespace platform {

void Log::Write(LogLevel level, std::string_view text) {
    if (level == LogLevel::Error)
        ++m_errors;
    // Sinks write to terminals and JSON: give them well-formed text whatever was logged (a file
    // name from the command line, bytes read from a damaged file).
    std::string repaired;
    if (!IsValidUtf8(text)) {
        repaired = ValidUtf8(text);
        text = repaired;
    }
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
