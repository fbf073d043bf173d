#pragma once

#include <string>

namespace platform {
class Engine;
}

namespace app {

// Starts a chosen mission the way the menus do: once the menu scene is up (its game state
// and screen manager awake and started), it sets the mode and level, puts the game in play
// and shows the loading screen, which loads the mission's scene.
class MissionLauncher {
public:
    MissionLauncher(std::string mode, int level) : m_mode(std::move(mode)), m_level(level) {}

    // Call after every frame; does its work once, when the menu is ready.
    void AfterFrame(platform::Engine& engine);
    bool done() const { return m_done; }

private:
    std::string m_mode;
    int m_level;
    bool m_done = false;
    int m_framesInMenu = 0;
};

}  // namespace app
