/*
 * Fills in the mission texts when the screen is enabled, then loads the mode's scene in the
 * background from a coroutine begun in Start. Update polls the shared async operation for the
 * percentage, while Load decides when the scene may activate. GameMode and currentLevel must be
 * set on the GameManager before this screen is shown.
 */
#include "ui/LoadingScreen.h"

#include "game/GameManager.h"
#include "platform/core/EnumTable.h"
#include "platform/math/Mathf.h"

void LoadingScreen::OnEnable() {
    GameManager* game = GameManager::Require(*this);
    if (game == nullptr)
        return;
    engine().log().Info(platform::EnumTable<GAME_MODE>::NameOf(game->GameMode));
    UIScreen::OnEnable();
    game->gameStatus = GAME_STATUS::GAME_PLAY;
    // Clears the notice of an earlier failed start, so the menu shows one only if this load fails
    // too.
    game->menuNotice.clear();
    ShowMission(*game);
}

void LoadingScreen::ShowMission(const GameManager& game) {
    const bool hasLevels = game.GameMode != GAME_MODE::TDM;
    if (modeText)
        modeText->text = TitleFor(game.GameMode);
    if (levelText)
        levelText->text = hasLevels ? "LEVEL " + std::to_string(game.currentLevel) : "";
    if (briefingText) {
        // The briefing is looked up only for a mode with levels and a wired briefings object;
        // otherwise, or when the lookup yields null, the text is blanked.
        const std::string* text =
            hasLevels && briefings ? briefings->TextFor(game.GameMode, game.currentLevel) : nullptr;
        briefingText->text = text != nullptr ? *text : "";
    }
}

std::string LoadingScreen::TitleFor(GAME_MODE mode) {
    switch (mode) {
        case GAME_MODE::Sniper:
            return "SNIPER MISSION";
        case GAME_MODE::Assault:
            return "ASSAULT MISSION";
        case GAME_MODE::TDM:
            return "TEAM MATCH";
    }
    return "";
}

void LoadingScreen::Start() {
    StartCoroutine(Load());
}

void LoadingScreen::Update() {
    if (!loadingPercentageText)
        return;
    // Until Load has set async the progress counts as 0. The added 0.1 makes the waiting point of
    // 0.9 read as 100 %, and a load just begun read as 10 %.
    const float progress = async ? async->progress() : 0.0f;
    loadingPercentageText->text =
        std::to_string(platform::Mathf::RoundToInt((progress + 0.1f) * 100)) + " %";
}

std::string LoadingScreen::SceneFor(GAME_MODE mode) {
    switch (mode) {
        case GAME_MODE::Sniper:
            return "GameSniper";
        case GAME_MODE::Assault:
            return "Assault";
        case GAME_MODE::TDM:
            return "TDM";
    }
    return "Menu";
}

platform::Routine LoadingScreen::Load() {
    GameManager* game = GameManager::Require(*this);
    if (game == nullptr)
        co_return;
    sceneName = SceneFor(game->GameMode);
    async = engine().LoadSceneAsync(sceneName);
    // The built scene waits at 0.9 until the screen has been up for its minimum time.
    const double shownAt = engine().time().time;
    // With no minimum time the scene may activate at once. With 2 seconds, a scene built after 0.5
    // is held until 2 have passed.
    async->allowSceneActivation = minimumShowTime <= 0;
    // The condition also does work: it releases the scene once the time is up, then reports
    // whether the load is done.
    co_await platform::WaitUntil{[this, shownAt] {
        if (!async->allowSceneActivation && engine().time().time - shownAt >= minimumShowTime)
            async->allowSceneActivation = true;
        return async->isDone();
    }};
    // A finished load replaces this scene, so this routine gets here only when it failed.
    if (async->failed()) {
        // The engine has logged what is wrong with the scene and where.
        game->AbandonMission("scenes/" + sceneName +
                             ".json is missing or damaged (the log says where)");
        co_return;
    }
    engine().log().Info("Loading complete");
    game->gameStatus = GAME_STATUS::GAME_PLAY;
    engine().LoadScene(sceneName);
}
