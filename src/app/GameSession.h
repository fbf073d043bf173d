#pragma once

#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "app/EventLogOutput.h"
#include "app/MissionLauncher.h"
#include "platform/core/Engine.h"

namespace platform {
class PreferenceStore;
class ScriptedInput;
class SdlEventPump;
class Window;
}  // namespace platform

namespace Kestrune {
class AutoPlayer;
}

namespace app {

// One run of the game: the engine with its services, the scenes, the loop. Headless runs step
// a fixed frame time with no window, GL or audio device; windowed runs step real time.
class GameSession {
public:
    explicit GameSession(Options options);
    ~GameSession();

    // Plays until the game quits or a limit of the options is reached; the exit status.
    int Run();

    platform::Engine& engine() { return *m_engine; }

private:
    bool Setup();
    // Opens the preference store of the data directory; false (after saying why) when there
    // is no data directory.
    bool OpenPrefs(std::unique_ptr<platform::PreferenceStore>& store);
    bool AttachEventLog();
    // The engine's services (app::ComposeEngine) on this run's devices: a window or none, a
    // sound device or none.
    bool AddServices(std::unique_ptr<platform::PreferenceStore> prefs);
    bool LoadScript();
    bool AttachScript();
    bool LimitReached() const;
    void AfterFrame();
    bool SaveScreenshot();
    // With --autoplay: once the mission's result screen shows, prints the result and ends the
    // run with status 0.
    void EndAutoplayAtResult();

    Options m_options;
    // The window and the event log's output outlive the engine, which draws and writes there.
    std::unique_ptr<EventLogOutput> m_eventOutput;
    std::unique_ptr<platform::Window> m_window;
    std::unique_ptr<platform::Engine> m_engine;
    std::unique_ptr<platform::SdlEventPump> m_pump;
    std::optional<MissionLauncher> m_launcher;
    std::unique_ptr<platform::ScriptedInput> m_script;   // loaded first, attached once set up
    std::shared_ptr<Kestrune::AutoPlayer> m_autoPlayer;  // fed by the input layer
    int64_t m_frames = 0;
};

}  // namespace app
