#pragma once

namespace platform {
class TypeRegistry;

// Registers the component types of rendering (and their enumerations) for scene data.
void RegisterRenderTypes(TypeRegistry& registry);
}  // namespace platform
