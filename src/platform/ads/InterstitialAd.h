#pragma once

#include "platform/ads/AdEvents.h"
#include "platform/ads/AdRequest.h"

namespace platform {

// One full-screen ad of the ad network, for one unit id: created, loaded with a request, shown
// once. A shown ad is spent; a new one must be created and loaded for the next show.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;

    AdEvents events;

    // Starts loading; events.OnAdLoaded or OnAdFailedToLoad follow, later.
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows the loaded ad (opening, then closed when the player closes it); does nothing
    // when none is loaded.
    virtual void Show() = 0;
    // Drops the ad; no event follows.
    virtual void Destroy() = 0;
};

}  // namespace platform
