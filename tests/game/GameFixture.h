#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/CompositionRoot.h"
#include "game/GameController.h"
#include "game/GameManager.h"
#include "game/Timer.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "ui/UIManager.h"

// The game's engine (headless, with an in-memory preference store) on the real scenes of
// assets/, stepped at 60 frames a second.
class GameFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    // `assets` is where the scenes and templates are read from.
    explicit GameFixture(std::filesystem::path assets = VANTAGE_ASSET_DIR)
        : engine(Options(std::move(assets))) {}

    platform::Engine engine;
    platform::PlayerPrefs* prefs = nullptr;

    static platform::EngineOptions Options(std::filesystem::path assets) {
        platform::EngineOptions o;
        o.assetDir = std::move(assets);
        o.fallbackScene = "Menu";
        o.asyncObjectsPerFrame = 4;  // a fixed frame step: loads take the same frames every run
        return o;
    }

    void SetUp() override {
        app::ComposeEngine(engine);
        prefs = engine.GetSubsystem<platform::PlayerPrefs>();
        engine.log().AddSink([this](platform::LogLevel level, std::string_view text) {
            if (level == platform::LogLevel::Error)
                errors += std::string(text) + "\n";
            if (level == platform::LogLevel::Warning)
                warnings += std::string(text) + "\n";
        });
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Step(kFrame);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    // Loads a scene by name and runs the frame in which its objects start.
    void Load(const std::string& scene) {
        ASSERT_TRUE(engine.LoadScene(scene));
        Frames(2);
        ASSERT_EQ(engine.activeScene()->name(), scene) << errors;
    }

    GameManager& game() { return *GameManager::Instance(engine); }

    // The menu, then a mission of `mode` at `level`, as the menus start one.
    void StartMission(GAME_MODE mode, int level) {
        Load("Menu");
        game().GameMode = mode;
        game().currentLevel = level;
        game().gameStatus = GAME_STATUS::GAME_PLAY;
        Load(mode == GAME_MODE::Sniper    ? "GameSniper"
             : mode == GAME_MODE::Assault ? "Assault"
                                          : "TDM");
    }

    std::string errors;
    std::string warnings;
};
