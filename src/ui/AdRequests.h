#pragma once

namespace platform {
class Component;
}

// The menus' calls for ads: a full-screen ad at a screen change (the back buttons of mode
// selection, level selection and the armory, and the armory's first showing) and the armory's
// rewarded video. They go to the advertising object; a scene run without one (a test that
// starts in the menu) only notes the request in the log.
void RequestInterstitial(platform::Component& from);
void RequestRewardedVideo(platform::Component& from);
