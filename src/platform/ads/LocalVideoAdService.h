#pragma once

#include <map>
#include <string>

#include "platform/ads/LocalAdSlot.h"
#include "platform/ads/VideoAdService.h"

namespace platform {

class AdServices;

// The desktop's video-ad service: once initialised, every placement of the config loads (after
// its latency, by its fill rate, failing as it says) and loads again after each show or failed
// load, as the service fills itself. A show is the game's full-screen poster: a rewarded
// placement must run its length to finish, and its skip gives Skipped; a placement whose
// failure is show_error gives Failed.
//
// Cost: Update is O(placements of the config).
class LocalVideoAdService : public VideoAdService {
public:
    explicit LocalVideoAdService(AdServices& services);

    void Initialize(const std::string& gameId) override;
    bool IsReady(const std::string& placement) const override;
    void Show(const std::string& placement, ShowOptions options) override;
    void Update(float unscaledDt) override;

private:
    AdServices& m_services;
    bool m_initialized = false;
    std::map<std::string, LocalAdSlot, std::less<>> m_placements;
};

}  // namespace platform
