#include "weapons/FireLookPad.h"

#include "game/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace Kestrune {

void FireLookPad::OnPointerClick(const platform::PointerEventData& e) {
    const GameManager* game = GameManager::Instance();
    if (e.dragging || (game != nullptr && game->AutoFire) || m_held)
        return;
    if (platform::Input* input = engine().GetSubsystem<platform::Input>()) {
        input->QueueKey(fireKeyCode, true);
        m_held = true;
        m_tapFrame = engine().time().frameCount;
    }
}

// A key queued down reads down from the next frame: it goes up once that frame has come.
void FireLookPad::Update() {
    if (!m_held || engine().time().frameCount <= m_tapFrame)
        return;
    if (platform::Input* input = engine().GetSubsystem<platform::Input>())
        input->QueueKey(fireKeyCode, false);
    m_held = false;
}

}  // namespace Kestrune
