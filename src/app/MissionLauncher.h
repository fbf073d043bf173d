#pragma once

#include <string>

namespace platform {
class Engine;
}

namespace app {

// Starts a chosen mission the way the menus do: once the menu scene is up (its game state
// and screen manager awake and started), it sets the mode and level and presses the armory's
// start (and a Sniper mission's briefing start), which spends a play token and shows the
// loading screen; that loads the mission's scene.
class MissionLauncher {
public:
    // With `endRunIfGivenUp`, a mission the game gives up (back on the menu with a notice)
    // ends the run with status 1: a headless run has nobody to read the notice.
    MissionLauncher(std::string mode, int level, bool endRunIfGivenUp)
        : m_mode(std::move(mode)), m_level(level), m_endRunIfGivenUp(endRunIfGivenUp) {}

    // Call after every frame; starts the mission once, when the menu is ready.
    void AfterFrame(platform::Engine& engine);
    bool done() const { return m_done; }

private:
    std::string m_mode;
    int m_level;
    bool m_endRunIfGivenUp;
    bool m_done = false;
    int m_framesInMenu = 0;
};

}  // namespace app
