#pragma once

#include <string>

#include "platform/ads/AdEvents.h"
#include "platform/ads/AdRequest.h"

namespace platform {

// The ad network's one rewarded-video object: loaded for a unit id, shown once per load. The
// reward event comes only when the video ran to its end; closing earlier gives none.
class RewardBasedVideoAd {
public:
    virtual ~RewardBasedVideoAd() = default;

    AdEvents events;

    virtual void LoadAd(const AdRequest& request, const std::string& unitId) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows the loaded video: opening, started, rewarded (at its end), closed.
    virtual void Show() = 0;
};

}  // namespace platform
