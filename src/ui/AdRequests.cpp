#include "ui/AdRequests.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

void RequestInterstitial(platform::Component& from) {
    // AdsManager::ShowInterstitial() goes here once the advertising object is in the menu.
    from.engine().log().Info("interstitial ad requested");
}

void RequestRewardedVideo(platform::Component& from) {
    // AdsManager::ShowRewVideo() goes here once the advertising object is in the menu.
    from.engine().log().Info("rewarded video requested");
}
