/*
 * Forwards a menu's ad request to the advertising object found through the calling component's
 * engine. Without such an object the request ends as a log line, so callers need no check of their
 * own.
 */
#include "ui/AdRequests.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "store/AdsManager.h"

void RequestInterstitial(platform::Component& from) {
    if (AdsManager* ads = AdsManager::Instance(from.engine())) {
        ads->ShowInterstitial();
        return;
    }
    from.engine().log().Info("interstitial ad requested; no advertising object to show it");
}

void RequestRewardedVideo(platform::Component& from) {
    if (AdsManager* ads = AdsManager::Instance(from.engine())) {
        ads->ShowRewVideo();
        return;
    }
    from.engine().log().Info("rewarded video requested; no advertising object to show it");
}
