/*
 * Works out the pay from the enemy count held by the game state: 12 enemies give 12 * 500 = 6000.
 */
#include "game/LevelCompleteAssault.h"

#include "game/AppConstants.h"
#include "game/GameManager.h"
#include "store/AdsManager.h"

void LevelCompleteAssault::OnEnable() {
    GameManager* game = GameManager::Require(*this);
    const int32_t enemies = game ? game->TotalEnemiesOnStart : 0;
    SaveAndPay(AppConstants::LEVEL_Assault, kPaymentPerEnemy * enemies);
    if (AdsManager* ads = AdsManager::Instance(engine()))
        ads->ShowInterstitial();
}
