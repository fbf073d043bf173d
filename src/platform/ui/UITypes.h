#pragma once

namespace platform {
class TypeRegistry;

// Registers the UI components and their enumerations for scene data.
void RegisterUITypes(TypeRegistry& registry);
}  // namespace platform
