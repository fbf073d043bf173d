#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/Text.h"

// A looping typewriter: a blinking underscore for 1.8 s, then the message letter by letter,
// a 5 s pause, and again, until stopped. All waits are game time.
class AutoType : public platform::Behaviour {
public:
    static constexpr float kBlink = 0.2f;  // seconds a cursor state shows
    static constexpr float kPause = 5.0f;  // seconds between two typings

    float letterPause = 0.1f;  // seconds after each letter (plus one frame) [Limit: >= 0]
    std::string message;       // taken from Typer when it starts
    platform::Ref<platform::Text> Typer;
    bool AutoPlay = false;

    void Start() override;
    void StartTyping();
    void StopTyping();

    static void Reflect(platform::TypeBuilder<AutoType>& t) {
        t.Field("letterPause", &AutoType::letterPause)
            .Field("Typer", &AutoType::Typer)
            .Field("AutoPlay", &AutoType::AutoPlay)
            .Method("StartTyping", &AutoType::StartTyping)
            .Method("StopTyping", &AutoType::StopTyping);
    }

private:
    platform::Routine CursorAndType();
};
