#pragma once

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/Text.h"

// A typewriter for a fixed text: each time it is shown it clears its own text element and
// types back what it held, one character every 0.02 s with a typing sound.
class TextWritingScript : public platform::Behaviour {
public:
    static constexpr float kLetterPause = 0.02f;  // seconds of game time

    platform::Ref<platform::Text> txt;  // the text element on this object, taken when shown
    std::string story;
    platform::Ref<platform::AudioSource> TypingSound;

    void OnEnable() override;

    static void Reflect(platform::TypeBuilder<TextWritingScript>& t) {
        t.Field("TypingSound", &TextWritingScript::TypingSound);
    }

private:
    platform::Routine PlayText();
};
