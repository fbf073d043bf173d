#pragma once

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/Text.h"
#include "ui/LevelBriefings.h"

// The briefing's typewriter: each time it is shown it types the chosen level's briefing into
// its own text element, one character every 0.02 s with a typing sound, then shows the next
// (start) button.
class LevelDesText : public platform::Behaviour {
public:
    static constexpr float kLetterPause = 0.02f;  // seconds of game time

    platform::Ref<platform::Text> txt;  // the text element on this object, taken when shown
    std::string story;                  // the text being typed
    platform::Ref<platform::AudioSource> TypingSound;
    platform::Ref<platform::GameObject> NextButton;
    platform::Ref<LevelBriefings> briefings;  // the texts by mode and level

    void OnEnable() override;

    static void Reflect(platform::TypeBuilder<LevelDesText>& t) {
        t.Field("TypingSound", &LevelDesText::TypingSound)
            .Field("NextButton", &LevelDesText::NextButton)
            .Field("briefings", &LevelDesText::briefings);
    }

private:
    platform::Routine PlayText();
};
