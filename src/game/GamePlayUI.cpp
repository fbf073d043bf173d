/*
 * Runs the in-mission screen: it finds the counter texts, switches between automatic and manual
 * fire, and pauses the mission. Update polls the Menu key and a virtual test axis each frame and
 * passes them to the pause handler and to the scripted mission end. Both of those act only while
 * the status is GAME_PLAY, so input arriving after a pause or an ending changes nothing.
 */
#include "game/GamePlayUI.h"

#include <string>

#include "game/GameManager.h"
#include "game/Player.h"
#include "game/Timer.h"
#include "platform/input/Input.h"
#include "player/IHealth.h"
#include "player/InputManager.h"
#include "ui/UIManager.h"

void GamePlayUI::Start() {
    for (const auto& object : PlayersAnsEnemies) {
        if (object)
            object->SetActive(true);
    }
    GameManager* game = GameManager::Require(*this);
    if (game == nullptr)
        return;
    // The counters are found by position: child 0 holds the enemy text, child 1 the friendly text,
    // which is looked up in a team match only. Reordering the children in the scene swaps or loses
    // them.
    if (platform::Transform* frame = transform().Find("EnemiesCountFrame")) {
        if (platform::Transform* first = frame->GetChild(0))
            m_EnemiesUIText = first->GetComponent<platform::Text>();
        if (game->GameMode == GAME_MODE::TDM) {
            if (platform::Transform* second = frame->GetChild(1)) {
                m_FriendlyUIText = second->GetComponent<platform::Text>();
            }
        }
    }
    if (game->GameMode != GAME_MODE::TDM && m_EnemiesUIText)
        m_EnemiesUIText->text = std::to_string(game->BlueTeamScore);
    game->AutoFire = true;
    ShowFireButtons(false);
}

void GamePlayUI::DefineTestAxis(platform::Engine& engine) {
    if (platform::Input* input = engine.GetSubsystem<platform::Input>())
        input->DefineAxis({.name = kTestAxis});
}

void GamePlayUI::Update() {
    // The Menu action (Escape, the Android back key) is the pause button's key.
    if (const InputManager* keys = InputManager::Instance.get(); keys && keys->Menu())
        OnPauseButton();
    platform::Input* input = engine().GetSubsystem<platform::Input>();
    const float value = input ? input->GetAxisRaw(kTestAxis) : 0;
    // Only a change to a non-zero value counts, so an axis held at 1 for many frames fires once.
    // Returning to 0 arms it again, because the last value is stored every frame.
    if (value != m_testAxis && value != 0)
        EndMissionForTest(value);
    m_testAxis = value;
}

void GamePlayUI::EndMissionForTest(float how) {
    GameManager* game = GameManager::Instance(engine());
    if (game == nullptr || game->gameStatus != GAME_STATUS::GAME_PLAY)
        return;
    if (how > 0) {
        // Leaves the counter one death from the end, upwards in a team match and downwards
        // otherwise, so the call below goes through the normal scoring.
        game->BlueTeamScore = game->GameMode == GAME_MODE::TDM ? 24 : 1;
        game->UpdateBlueTeamScore();
    } else if (how > -1.5f) {
        // The limit of -1.5 separates the two negative commands: -1 lands here, -2 goes on to the
        // kill. One second is left so that the countdown itself ends the mission.
        if (GameManager::TIMER)
            GameManager::TIMER->SetRemainingTime(1);
    } else if (GameManager::player) {
        // Damage equal to the current health takes all of it, whatever the player has left.
        if (auto* health = GameManager::player->GetComponent<Kestrune::IHealth>())
            health->TakeDamage(health->Health());
    }
}

void GamePlayUI::OnEnable() {
    UIScreen::OnEnable();
    if (MiniMap)
        MiniMap->SetActive(true);
}

void GamePlayUI::OnDisable() {
    if (MiniMap)
        MiniMap->SetActive(false);
}

void GamePlayUI::ShowFireButtons(bool shown) {
    if (FireButton_1)
        FireButton_1->SetActive(shown);
    if (FireButton_2)
        FireButton_2->SetActive(shown);
    if (AutoFireLabel)
        AutoFireLabel->text = shown ? "AUTO FIRE: OFF" : "AUTO FIRE: ON";
}

void GamePlayUI::OnAutoFireButton() {
    GameManager* game = GameManager::Require(*this);
    if (game == nullptr)
        return;
    // Passes the value from before the flip: with auto-fire on, the buttons appear and the label
    // reads OFF, then the flag turns false to match.
    ShowFireButtons(game->AutoFire);
    game->AutoFire = !game->AutoFire;
}

void GamePlayUI::OnPauseButton() {
    GameManager* game = GameManager::Require(*this);
    if (game == nullptr || game->gameStatus != GAME_STATUS::GAME_PLAY)
        return;
    if (GameManager::TIMER)
        GameManager::TIMER->SetIsPause(true);
    game->PlayButtonSound();
    game->gameStatus = GAME_STATUS::PAUSE;
    if (GameManager::UI)
        GameManager::UI->Show(SCREEN_NAME::PAUSE);
    engine().SetTimeScale(0);
}

void GamePlayUI::Reflect(platform::TypeBuilder<GamePlayUI>& t) {
    t.Base<UIScreen>()
        .Field("FireButton_1", &GamePlayUI::FireButton_1)
        .Field("FireButton_2", &GamePlayUI::FireButton_2)
        .Field("MiniMap", &GamePlayUI::MiniMap)
        .Field("PlayersAnsEnemies", &GamePlayUI::PlayersAnsEnemies)
        .Field("AutoFireLabel", &GamePlayUI::AutoFireLabel)
        .Field("EnemiesUI", &GamePlayUI::m_EnemiesUI)
        .Method("OnAutoFireButton", &GamePlayUI::OnAutoFireButton)
        .Method("OnPauseButton", &GamePlayUI::OnPauseButton)
        .Method("DisableMiniMap", &GamePlayUI::DisableMiniMap);
}
