#include "game/GamePlayUI.h"

#include <string>

#include "game/GameManager.h"
#include "game/Timer.h"
#include "ui/UIManager.h"

void GamePlayUI::Start() {
    for (const auto& object : PlayersAnsEnemies) {
        if (object)
            object->SetActive(true);
    }
    GameManager* game = GameManager::Require(*this);
    if (game == nullptr)
        return;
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
