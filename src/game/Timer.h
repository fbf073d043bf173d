#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/Text.h"

// The mission countdown of a gameplay scene, shown as "mm:ss" in the text on its own object.
class Timer : public platform::Behaviour {
public:
    float RemainingTime() const { return m_RemainingTime; }
    void SetRemainingTime(float seconds) { m_RemainingTime = seconds; }
    platform::Text* GUITimer() const { return m_GUITimer.get(); }
    bool IsPause() const { return m_IsPause; }
    void SetIsPause(bool value) { m_IsPause = value; }

    void Awake() override;
    // The countdown: once a second of game time, one second less (unless paused), shown; at
    // exactly 0 during play, the time-out routine starts.
    platform::Routine StartTime();

    static void Reflect(platform::TypeBuilder<Timer>& t) {
        t.Field("RemainingTime", &Timer::m_RemainingTime).Field("IsPause", &Timer::m_IsPause);
    }

private:
    float m_RemainingTime = 0;
    platform::Ref<platform::Text> m_GUITimer;
    bool m_IsPause = false;
};
