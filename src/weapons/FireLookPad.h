#pragma once

#include "platform/data/TypeBuilder.h"
#include "platform/input/OnScreenLookPad.h"

namespace Kestrune {

// The touch HUD's look area, which also fires: a tap on it (a press and release without a
// drag) holds the Fire action for one frame while the game's auto-fire is off, so one shot
// leaves. Dragging looks around, as on any look pad.
//
// Cost: nothing a frame but one flag check; a tap queues two key changes.
class FireLookPad : public platform::OnScreenLookPad {
public:
    int fireKeyCode = 323;  // Mouse0, read by the Fire action

    void OnPointerClick(const platform::PointerEventData& e) override;
    void Update() override;

    static void Reflect(platform::TypeBuilder<FireLookPad>& t) {
        t.Base<platform::OnScreenLookPad>().Field("fireKeyCode", &FireLookPad::fireKeyCode);
    }

private:
    bool m_held = false;     // a tap queued the key down; it goes up after it has been read
    int64_t m_tapFrame = 0;  // the frame of that tap
};

}  // namespace Kestrune
