#include "game/Player.h"

#include "game/GameManager.h"

void Player::Awake() {
    GameManager::player = this;
}
