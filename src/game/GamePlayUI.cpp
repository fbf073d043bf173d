#include "game/GamePlayUI.h"

#include <string>

#include "game/GameManager.h"

void GamePlayUI::Start() {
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
}
