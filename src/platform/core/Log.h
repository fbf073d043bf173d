#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

// The engine log: developer messages of the game ("Init Prefs") and the engine's own warnings
// and errors. Messages go to every sink; with no sink they are dropped. Sinks always receive
// well-formed UTF-8: ill-formed bytes in a message arrive as U+FFFD.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    void AddSink(Sink sink) { m_sinks.push_back(std::move(sink)); }
    void ClearSinks() { m_sinks.clear(); }

    void Write(LogLevel level, std::string_view text);
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }

    int errorCount() const { return m_errors; }

    static std::string_view LevelName(LogLevel level);

private:
    std::vector<Sink> m_sinks;
    int m_errors = 0;
};

}  // namespace platform
