#include "game/GameManager.h"

#include <string>
#include <vector>

#include "game/GameController.h"
#include "game/GamePlayUI.h"
#include "game/Player.h"
#include "platform/core/EnumTable.h"
#include "ui/LoadingScreen.h"
#include "ui/UIManager.h"

namespace {
constexpr int32_t kWinningPoints = 25;

// Stops the routines and delayed calls of every component of `scene`.
void StopSceneWork(const platform::Scene& scene) {
    std::vector<platform::Transform*> open(scene.roots().begin(), scene.roots().end());
    while (!open.empty()) {
        platform::Transform* t = open.back();
        open.pop_back();
        platform::GameObject& object = t->gameObject();
        for (const auto& component : object.components()) {
            // Only an active object can have started a routine; a delayed call runs on
            // inactive ones too.
            if (object.activeInHierarchy())
                component->StopAllCoroutines();
            component->CancelInvoke();
        }
        for (int i = 0; i < t->childCount(); ++i)
            open.push_back(t->GetChild(i));
    }
}
}  // namespace

GameManager* GameManager::Require(const platform::Component& who) {
    GameManager* game = Instance(who.engine());
    if (game == nullptr) {
        who.engine().log().Error(
            "\"" + who.gameObject().path() +
            "\" needs the game state, but no GameManager is in a loaded scene");
    }
    return game;
}

void GameManager::Awake() {
    Singleton<GameManager>::Awake();
    if (Instance() == this) {
        ReportStatus();
        GamePlayUI::DefineTestAxis(engine());
    }
}

void GameManager::LateUpdate() {
    ReportStatus();
    CheckMissionHasController();
}

void GameManager::CheckMissionHasController() {
    // Every object of a scene has woken by the first LateUpdate after its load, a controller
    // with them.
    const platform::Scene* scene = engine().activeScene();
    if (gameStatus != GAME_STATUS::GAME_PLAY || CONTROLLER || LeavingMission() ||
        scene == nullptr || scene->name() != LoadingScreen::SceneFor(GameMode)) {
        return;
    }
    AbandonMission("scenes/" + scene->name() + ".json has no GameController");
}

void GameManager::ReportStatus() {
    // gameStatus is a plain field many screens write; the log follows it once a frame.
    if (m_statusReported && m_reportedStatus == gameStatus)
        return;
    m_statusReported = true;
    m_reportedStatus = gameStatus;
    engine().events().Emit(
        {{"ev", "status"}, {"value", platform::EnumTable<GAME_STATUS>::NameOf(gameStatus)}});
}

void GameManager::CallScreen(SCREEN_NAME screen, const char* method) {
    UIScreen* target = UI ? UI->GetUI(screen) : nullptr;
    if (target == nullptr) {
        engine().log().Error(std::string("no screen ") +
                             platform::EnumTable<SCREEN_NAME>::NameOf(screen) +
                             " is registered for " + method);
        return;
    }
    if (!engine().types().Call(*target, method)) {
        engine().log().Warning(std::string("screen ") +
                               platform::EnumTable<SCREEN_NAME>::NameOf(screen) + " has no " +
                               method);
    }
}

void GameManager::OnRewardedVideoAdCompleted() {
    if (gameStatus == GAME_STATUS::SELECTION) {
        CallScreen(SCREEN_NAME::SELECTION_MENU, "OnRewardedVideoCompletedShop");
    } else {
        CallScreen(SCREEN_NAME::GAME_OVER, "OnRewardedVideoAdCompletedGameOverStop");
    }
}

bool GameManager::MatchDecided() const {
    if (gameStatus == GAME_STATUS::SUCCESS || gameStatus == GAME_STATUS::GAME_OVER)
        return true;
    // A team match is decided by the first side to the limit, even in the winner's grace period.
    return GameMode == GAME_MODE::TDM &&
           (RedTeamScore >= kWinningPoints || BlueTeamScore >= kWinningPoints);
}

void GameManager::UpdateRedTeamScore() {
    // Points after the end count for nothing: a won match is not lost afterwards, nor Game Over
    // shown again at every later death.
    if (LeavingMission() || MatchDecided())
        return;
    ++RedTeamScore;
    if (GamePlayUI* hud = UI ? UI->GetUI<GamePlayUI>(SCREEN_NAME::GAME_PLAY) : nullptr) {
        if (platform::Text* text = hud->EnemiesUIText())
            text->text = std::to_string(RedTeamScore);
    }
    if (RedTeamScore >= kWinningPoints) {
        gameStatus = GAME_STATUS::GAME_OVER;
        if (UI)
            UI->Show(SCREEN_NAME::GAME_OVER);
    }
}

void GameManager::UpdateBlueTeamScore() {
    if (LeavingMission() || MatchDecided())
        return;
    GamePlayUI* hud = UI ? UI->GetUI<GamePlayUI>(SCREEN_NAME::GAME_PLAY) : nullptr;
    bool complete;
    if (GameMode == GAME_MODE::TDM) {
        ++BlueTeamScore;
        if (hud && hud->FriendlyUIText())
            hud->FriendlyUIText()->text = std::to_string(BlueTeamScore);
        complete = BlueTeamScore >= kWinningPoints;
    } else {
        --BlueTeamScore;
        if (hud && hud->EnemiesUIText())
            hud->EnemiesUIText()->text = std::to_string(BlueTeamScore);
        complete = BlueTeamScore == 0;
    }
    // Run by the game-state object, so nothing in the gameplay scene stops it; it is written on
    // the controller, so it ends with the controller's scene.
    if (complete && CONTROLLER)
        StartCoroutine(CONTROLLER->CompleteLevel());
}

void GameManager::LeaveMission() {
    // The next scene is a menu or a new mission, whose controller takes the cursor again.
    if (player)
        player->SetControlsActive(false);
    StopAllCoroutines();
    CancelInvoke();
    platform::Scene* scene = engine().activeScene();
    if (scene == nullptr || scene->roots().empty())
        return;
    StopSceneWork(*scene);
    m_leftScene = &scene->roots().front()->gameObject();
}

void GameManager::AbandonMission(const std::string& why) {
    menuNotice = "The " + platform::EnumTable<GAME_MODE>::NameOf(GameMode) +
                 " mission could not be started: " + why + ".";
    engine().log().Error(menuNotice + " Back to the menu.");
    gameStatus = GAME_STATUS::BEGIN;
    ResetScore();
    LeaveMission();
    engine().SetTimeScale(1);
    engine().LoadScene("Menu");
}

void GameManager::ResetScore() {
    RedTeamScore = 0;
    BlueTeamScore = 0;
}

void GameManager::PlayButtonSound() {
    if (buttonSound)
        buttonSound->Play();
}

void GameManager::Reflect(platform::TypeBuilder<GameManager>& t) {
    t.Field("Fire", &GameManager::Fire)
        .Field("AutoFire", &GameManager::AutoFire)
        .Field("RedTeam", &GameManager::m_RedTeam)
        .Field("BlueTeam", &GameManager::m_BlueTeam)
        .Field("RedTeamScore", &GameManager::RedTeamScore)
        .Field("BlueTeamScore", &GameManager::BlueTeamScore)
        .Field("TotalEnemiesOnStart", &GameManager::TotalEnemiesOnStart)
        .Field("currentLevel", &GameManager::currentLevel)
        .Field("interstitialAdCounter", &GameManager::interstitialAdCounter)
        .Field("levelRemainingTime", &GameManager::levelRemainingTime)
        .Field("isInstructionsShown", &GameManager::isInstructionsShown)
        .Field("gameStatus", &GameManager::gameStatus)
        .Field("isSound", &GameManager::isSound)
        .Field("levelStars", &GameManager::levelStars)
        .Field("isReadyToFinish", &GameManager::isReadyToFinish)
        .Field("GameMode", &GameManager::GameMode)
        .Field("selectedGun", &GameManager::selectedGun)
        .Field("adShownOnLevelSelection", &GameManager::adShownOnLevelSelection)
        .Field("mode", &GameManager::mode)
        .Field("buttonSound", &GameManager::buttonSound)
        .Method("OnRewardedVideoAdCompleted", &GameManager::OnRewardedVideoAdCompleted)
        .Method("UpdateRedTeamScore", &GameManager::UpdateRedTeamScore)
        .Method("UpdateBlueTeamScore", &GameManager::UpdateBlueTeamScore)
        .Method("ResetScore", &GameManager::ResetScore);
}
