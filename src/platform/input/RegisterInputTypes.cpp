/*
 * Binds the on-screen control types to string names; data that refers to a type by name depends on
 * these strings staying unchanged.
 */
#include "platform/input/RegisterInputTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/input/OnScreenButton.h"
#include "platform/input/OnScreenJoystick.h"
#include "platform/input/OnScreenLookPad.h"

namespace platform {

void RegisterInputTypes(TypeRegistry& registry) {
    registry.Register<OnScreenJoystick>("OnScreenJoystick");
    registry.Register<OnScreenLookPad>("OnScreenLookPad");
    registry.Register<OnScreenButton>("OnScreenButton");
}

}  // namespace platform
