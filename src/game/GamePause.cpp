/*
 * Stops game time and asks for an interstitial at its first start, then resumes on the Menu key,
 * except in the frame that showed the screen.
 */
#include "game/GamePause.h"

#include "player/InputManager.h"
#include "store/AdsManager.h"

void GamePause::Start() {
    if (AdsManager* ads = AdsManager::Instance(engine()))
        ads->ShowInterstitial();
    engine().SetTimeScale(0);
}

void GamePause::OnEnable() {
    UIScreen::OnEnable();
    m_shownAt = engine().time().frameCount;
}

void GamePause::Update() {
    const InputManager* keys = InputManager::Instance.get();
    if (keys != nullptr && keys->Menu() && engine().time().frameCount != m_shownAt)
        OnResumeButton();
}
