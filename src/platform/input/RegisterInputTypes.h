#pragma once

namespace platform {
class TypeRegistry;

// Registers the on-screen controls (joystick, look pad, buttons) for scene data.
void RegisterInputTypes(TypeRegistry& registry);
}  // namespace platform
