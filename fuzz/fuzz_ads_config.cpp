// Feeds arbitrary bytes to the ads config loader as config/ads.json: it must either return a
// config whose values are in their stated limits, or throw the one DataError that names the
// file; never crash, hang or throw anything else.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/ads/AdsConfig.h"
#include "platform/core/DataError.h"

namespace {

bool InLimits(const platform::AdFill& fill) {
    return fill.fillRate >= 0 && fill.fillRate <= 1 && fill.loadSeconds >= 0 &&
           fill.loadSeconds <= 600;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const platform::AdsConfig config = platform::AdsConfig::Parse(text, "config/ads.json");
        bool fine = config.enabled && !config.posters.empty() && InLimits(config.interstitial) &&
                    InLimits(config.rewardedVideo) && InLimits(config.banner) &&
                    config.rewardedSeconds > 0 && std::isfinite(config.interstitialSeconds);
        for (const auto& [name, fill] : config.placements)
            fine = fine && InLimits(fill);
        for (const auto& poster : config.posters)
            fine =
                fine && (poster.storePage.empty() || config.storePages.contains(poster.storePage));
        if (!fine)
            abort();
    } catch (const platform::DataError& e) {
        if (std::string_view(e.what()).substr(0, 15) != "config/ads.json")
            abort();
    }
    return 0;
}
