#pragma once

#include <fstream>
#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "app/MissionLauncher.h"
#include "platform/core/Engine.h"

namespace app {

// One run of the game: the engine with its services, the scenes, the loop.
class GameSession {
public:
    explicit GameSession(Options options);
    ~GameSession();

    // Plays until the game quits or a limit of the options is reached; the exit status.
    int Run();

    platform::Engine& engine() { return *m_engine; }

private:
    bool Setup();
    bool OpenPrefs();
    bool AttachEventLog();
    bool LimitReached() const;
    void AfterFrame();

    Options m_options;
    std::unique_ptr<platform::Engine> m_engine;
    std::optional<MissionLauncher> m_launcher;
    int64_t m_frames = 0;
};

}  // namespace app
