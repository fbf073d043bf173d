#pragma once

namespace platform {
class TypeRegistry;

// Registers the component types of rendering, UI, on-screen controls and audio (and their
// enumerations) for scene data. Includes RegisterUITypes.
void RegisterPresentationTypes(TypeRegistry& registry);
}  // namespace platform
