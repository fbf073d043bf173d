/*
 * Simulates a video-ad service that keeps a slot loaded for each configured placement. Initialize
 * creates the slots and starts their loads, Update advances them, and Show opens a panel whose
 * close callback refills the slot and reports the result. Until Initialize succeeds there are no
 * slots, so nothing is ready and Show reports Failed.
 */
#include "platform/ads/LocalVideoAdService.h"

#include "platform/ads/AdServices.h"

namespace platform {

LocalVideoAdService::LocalVideoAdService(AdServices& services) : m_services(services) {}

void LocalVideoAdService::Initialize(const std::string& gameId) {
    const AdsConfig& config = m_services.config();
    // A repeated call must not reach the loop below, which would restart the loads and throw away
    // ads already loaded.
    if (m_initialized || !config.enabled || gameId != config.videoGameId)
        return;  // an unknown game gets no ads, as with the real service
    m_initialized = true;
    for (const auto& [name, fill] : config.placements)
        m_placements[name].Load(fill);
}

bool LocalVideoAdService::IsReady(const std::string& placement) const {
    const auto found = m_placements.find(placement);
    return found != m_placements.end() && found->second.IsLoaded() && !m_services.AdOnScreen();
}

void LocalVideoAdService::Show(const std::string& placement, ShowOptions options) {
    // Holds options by reference and serves only the early exits; further down the callback is
    // moved out into the panel.
    auto report = [&options](ShowResult result) {
        if (options.resultCallback)
            options.resultCallback(result);
    };
    const auto found = m_placements.find(placement);
    // IsReady also covers an ad already on screen, so a loaded placement can still report Failed
    // here.
    if (found == m_placements.end() || !IsReady(placement)) {
        report(ShowResult::Failed);
        return;
    }
    LocalAdSlot& slot = found->second;
    // Slots are created only from the names in the config, so a placement that has a slot is
    // looked up there without a check.
    const AdFill& fill = m_services.config().placements.find(placement)->second;
    if (slot.ShowFails()) {
        // The simulated show failure uses up the ad: the slot reloads before the callback runs, so
        // the callback finds the placement not ready.
        slot.Load(fill);
        report(ShowResult::Failed);
        return;
    }
    slot.BeginShow();
    const AdsConfig& config = m_services.config();
    const AdPanel::Kind kind =
        fill.rewarded ? AdPanel::Kind::RewardedVideo : AdPanel::Kind::Interstitial;
    const float seconds = fill.rewarded ? config.rewardedSeconds : config.interstitialSeconds;
    AdPanel& panel = m_services.ShowPanel(kind, seconds, "Video ad \"" + placement + "\"");
    // The service (the owner of the slots) outlives every panel it opens: both live with the
    // engine, and the panel's callbacks run on the game thread before the engine goes.
    panel.onClosed = [this, name = std::string(placement),
                      callback = std::move(options.resultCallback)](bool watchedToEnd) {
        const auto slot = m_placements.find(name);
        if (slot != m_placements.end()) {
            // EndShow has to come before Load, because a slot ignores Load while it is showing.
            slot->second.EndShow();
            slot->second.Load(m_services.config().placements.find(name)->second);
        }
        if (callback)
            callback(watchedToEnd ? ShowResult::Finished : ShowResult::Skipped);
    };
}

void LocalVideoAdService::Update(float unscaledDt) {
    for (auto& [name, slot] : m_placements) {
        std::optional<LocalAdSlot::LoadEnd> end = slot.Update(unscaledDt, m_services.random());
        // The retry waits the full load time again. Even with a time of 0 it ends in a later
        // Update, so a placement that keeps failing is tried at most once per call.
        if (end && !end->loaded)
            slot.Load(m_services.config().placements.find(name)->second);  // the service retries
    }
}

}  // namespace platform
