/*
 * Turns names into indices by linear scan; the first exact match wins and -1 means none.
 */
#include "platform/anim/AnimatorController.h"

namespace platform {

int AnimatorController::FindParameter(std::string_view parameter) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameter)
            return static_cast<int>(i);
    }
    return -1;
}

// A layer outside the list gives -1 too, the same answer as for an unknown state name.
int AnimatorController::FindState(int layer, std::string_view state) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size()))
        return -1;
    const auto& states = layers[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == state)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace platform
