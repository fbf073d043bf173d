#pragma once

namespace platform {
class Component;
}

// The menus' call sites for ads: a full-screen ad at a screen change (the back buttons of mode
// selection, level selection and the armory) and the armory's rewarded video. Until the
// advertising object joins the menu scene they only note the request in the log.
void RequestInterstitial(platform::Component& from);
void RequestRewardedVideo(platform::Component& from);
