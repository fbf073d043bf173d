#pragma once

#include <string>

#include "../GameFixture.h"
#include "game/AppConstants.h"
#include "platform/core/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

// The real menu scene, driven by clicks through the event system as a player's taps are.
class MenuFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine.log().AddSink(
            [this](platform::LogLevel, std::string_view text) { log += std::string(text) + "\n"; });
    }

    // The menu as a player comes back to it.
    void LoadMenu() {
        if (GameManager* g = GameManager::Instance(engine))
            g->gameStatus = GAME_STATUS::BEGIN;
        Load("Menu");
        ASSERT_NE(GameManager::UI.get(), nullptr);
    }

    // A press and release on the UI object at `path` under the canvas, then one frame.
    void Click(const std::string& path) {
        std::string error;
        platform::EventSystem* events = engine.GetSubsystem<platform::EventSystem>();
        ASSERT_TRUE(events->Click("Canvas/" + path, error)) << error;
        Frames(1);
    }

    platform::GameObject* Object(const std::string& path) {
        return engine.Find("Canvas/" + path, true);
    }
    bool Shown(const std::string& path) {
        platform::GameObject* o = Object(path);
        return o != nullptr && o->activeInHierarchy();
    }
    std::string TextOf(const std::string& path) {
        platform::GameObject* o = Object(path);
        const auto* t = o != nullptr ? o->GetComponent<platform::Text>() : nullptr;
        return t != nullptr ? t->text : "<no text at " + path + ">";
    }
    void SetCounters(int sniper, int assault) {
        prefs->SetInt(AppConstants::LEVEL_Sniper, sniper);
        prefs->SetInt(AppConstants::LEVEL_Assault, assault);
    }
    size_t Mentions(const std::string& what) const {
        size_t n = 0;
        for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1))
            ++n;
        return n;
    }
    UIManager& ui() { return *GameManager::UI; }

    std::string log;
};
