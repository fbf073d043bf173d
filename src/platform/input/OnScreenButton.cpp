/*
 * Passes pointer presses to Input as queued key and button events, acting only when the held state
 * changes.
 */
#include "platform/input/OnScreenButton.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"

namespace platform {

void OnScreenButton::SetHeld(bool held) {
    // Without this test, OnDisable on an idle button would queue a release and paint the image
    // with a colour not yet saved.
    if (held == m_held)
        return;
    m_held = held;
    if (Input* input = engine().GetSubsystem<Input>()) {
        if (keyCode != 0)
            input->QueueKey(keyCode, held);
        if (!buttonName.empty())
            input->QueueButton(buttonName, held);
    }
    if (Image* image = GetComponent<Image>()) {
        if (held) {
            m_normalColor = image->color;
            image->color = image->color * pressedColor;
        } else {
            image->color = m_normalColor;
        }
    }
}

}  // namespace platform
