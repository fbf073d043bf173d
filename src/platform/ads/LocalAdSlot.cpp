/*
 * Decides when and how a simulated load ends. Load stores the fill and starts its wait; Update
 * counts the wait down and reports the outcome once, since leaving the Loading state makes later
 * calls return nothing. The owner of the slot drives the show states and must call Load again for
 * another ad.
 */
#include "platform/ads/LocalAdSlot.h"

namespace platform {

namespace {
const char* MessageOf(AdFailure failure) {
    switch (failure) {
        case AdFailure::NoFill:
            return "No fill";
        case AdFailure::NetworkError:
            return "Network error";
        case AdFailure::InternalError:
            return "Internal error";
        case AdFailure::InvalidRequest:
            return "Invalid request";
        case AdFailure::None:
        case AdFailure::ShowError:
            break;
    }
    return "";
}

// value() includes both ends, so the rates 0 and 1 are answered without a draw.
bool Fills(float rate, Random& random) {
    if (rate >= 1)
        return true;
    if (rate <= 0)
        return false;
    return random.value() < rate;
}
}  // namespace

void LocalAdSlot::Load(const AdFill& fill) {
    if (m_state == State::Showing)
        return;
    m_fill = fill;
    m_wait = fill.loadSeconds;
    m_state = State::Loading;
}

std::optional<LocalAdSlot::LoadEnd> LocalAdSlot::Update(float dt, Random& random) {
    if (m_state != State::Loading)
        return std::nullopt;
    // With a wait of 1 second and steps of 0.5, the wait goes to 0.5 and then 0, so the second
    // call ends the load. A wait of 0 ends at the first call.
    m_wait -= dt;
    if (m_wait > 0)
        return std::nullopt;
    LoadEnd end;
    // A forced failure wins over the fill rate. None and ShowError have no load message, so both
    // go on to the rate; ShowError matters only at the show, through ShowFails.
    if (const char* forced = MessageOf(m_fill.failure); *forced != '\0') {
        end.message = forced;
    } else if (!Fills(m_fill.fillRate, random)) {
        end.message = MessageOf(AdFailure::NoFill);
    } else {
        end.loaded = true;
    }
    m_state = end.loaded ? State::Loaded : State::Failed;
    return end;
}

}  // namespace platform
