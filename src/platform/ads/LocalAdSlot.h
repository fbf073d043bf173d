#pragma once

#include <optional>
#include <string>

#include "platform/ads/AdsConfig.h"
#include "platform/math/Random.h"

namespace platform {

// One ad of a local ad service through its life: empty → loading (for the fill's seconds) →
// loaded or failed (by the fill's rate and its forced failure) → showing → spent. A spent or
// failed ad stays so until it is loaded again.
class LocalAdSlot {
public:
    enum class State { Empty, Loading, Loaded, Failed, Showing, Spent };

    // How a load ended, reported once by Update.
    struct LoadEnd {
        bool loaded = false;
        std::string message;  // why it failed ("No fill", "Network error", ...)
    };

    // Starts (or restarts) a load; ignored while the ad is showing.
    void Load(const AdFill& fill);
    // Advances a load by `dt` unscaled seconds; returns how it ended when it ends now.
    std::optional<LoadEnd> Update(float dt, Random& random);
    void BeginShow() { m_state = State::Showing; }
    void EndShow() { m_state = State::Spent; }
    void Clear() { m_state = State::Empty; }

    State state() const { return m_state; }
    bool IsLoaded() const { return m_state == State::Loaded; }
    // A load that succeeded but whose show is to fail (AdFailure::ShowError).
    bool ShowFails() const { return m_fill.failure == AdFailure::ShowError; }

private:
    State m_state = State::Empty;
    AdFill m_fill;
    float m_wait = 0;
};

}  // namespace platform
