#pragma once

#include <vector>

#include "platform/ui/PointerEvent.h"

namespace platform {

// Where the EventSystem takes each frame's pointer transitions from. The input service is
// one; the UI reads pointers through this so that it does not depend on the input layer,
// whose on-screen controls are UI elements.
class PointerSource {
public:
    virtual ~PointerSource() = default;
    // Pointer transitions of this frame, in order.
    virtual const std::vector<PointerEvent>& framePointerEvents() const = 0;
};

}  // namespace platform
