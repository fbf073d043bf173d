#pragma once

#include "platform/ads/AdEvents.h"
#include "platform/ads/AdRequest.h"

namespace platform {

enum class AdSize { SmartBanner };
enum class AdPosition { Top, Bottom };

// A strip ad at an edge of the screen, shown while loaded until destroyed.
class BannerView {
public:
    virtual ~BannerView() = default;

    AdEvents events;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Destroy() = 0;
};

}  // namespace platform
