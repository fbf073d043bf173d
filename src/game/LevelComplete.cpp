/*
 * Saves and pays the win as soon as the screen is enabled, while the timed swap of panels runs
 * apart from it as a coroutine begun in Start.
 */
#include "game/LevelComplete.h"

#include "game/AppConstants.h"
#include "game/GameManager.h"
#include "store/AdsManager.h"

namespace {
constexpr float kRevealSeconds = 3;
}

void LevelComplete::Start() {
    StartCoroutine(Reveal());
}

platform::Routine LevelComplete::Reveal() {
    GameManager* game = GameManager::Instance(engine());
    // Without a won mission the routine ends here, so both panels stay as they were and no ad is
    // asked for.
    if (game == nullptr || game->gameStatus != GAME_STATUS::SUCCESS)
        co_return;
    if (Des)
        Des->SetActive(true);
    if (MainScreen)
        MainScreen->SetActive(false);
    co_await platform::WaitForSeconds{kRevealSeconds};
    if (Des)
        Des->SetActive(false);
    if (MainScreen)
        MainScreen->SetActive(true);
    if (AdsManager* ads = AdsManager::Instance(engine()))
        ads->ShowInterstitial();
}

void LevelComplete::OnEnable() {
    SaveAndPay(AppConstants::LEVEL_Sniper, kPayment);
}

void LevelComplete::Reflect(platform::TypeBuilder<LevelComplete>& t) {
    t.Base<WonScreen>().Field("Des", &LevelComplete::Des);
}
