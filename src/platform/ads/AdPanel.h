#pragma once

#include <functional>
#include <string>

#include "platform/ads/AdsConfig.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform {

class Engine;

// The full-screen ad of the local ad services: a poster of another title drawn by code on a
// canvas above every other, a countdown and a close button. An interstitial can be closed once
// its countdown has run; a rewarded video runs its length (its bar fills) and can be skipped
// at any time, which forfeits the reward. A click on the poster is a click on the ad.
//
// The panel lives in the keep-alive scene, so a scene load under it leaves it up. It counts in
// unscaled time: a paused game (time scale 0) still sees its ads end. Game time is not stopped:
// the screens that show ads are the ones where the mission is not in play (pause, Game Over,
// won screens, menus).
class AdPanel : public Behaviour {
public:
    enum class Kind { Interstitial, RewardedVideo };

    struct Spec {
        Kind kind = Kind::Interstitial;
        AdPoster poster;
        float seconds = 5;   // interstitial: until it can be closed; video: its length
        std::string source;  // who serves it, shown small in a corner ("Ad network")
    };

    // Called once when the panel goes away: true when a video ran to its end (always true for
    // an interstitial closed after its countdown).
    std::function<void(bool watchedToEnd)> onClosed;
    // Called on a click on the poster (the panel stays up).
    std::function<void()> onClicked;

    // Builds the panel's object tree and shows it. The engine owns it.
    static AdPanel& Open(Engine& engine, const Spec& spec);

    // The close button: closes once allowed.
    void Close();
    // The video's skip button: closes at once, without the reward.
    void Skip();
    void ClickPoster();

    bool CanClose() const { return m_left <= 0; }
    float SecondsLeft() const { return m_left; }
    const Spec& spec() const { return m_spec; }

    void Update() override;

private:
    void Build();
    void Refresh();
    void Finish(bool watchedToEnd);

    Spec m_spec;
    float m_left = 0;
    bool m_done = false;
    Ref<Text> m_countdown;
    Ref<Image> m_progress;
    Ref<Button> m_close;
    Ref<Text> m_closeLabel;
};

}  // namespace platform
