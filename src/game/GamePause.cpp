#include "game/GamePause.h"

#include "store/AdsManager.h"

void GamePause::Start() {
    if (AdsManager* ads = AdsManager::Instance(engine()))
        ads->ShowInterstitial();
    engine().SetTimeScale(0);
}
