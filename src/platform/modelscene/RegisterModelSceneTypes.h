#pragma once

namespace platform {

class TypeRegistry;

// Registers the components that place models in scenes (ModelInstance).
void RegisterModelSceneTypes(TypeRegistry& registry);

}  // namespace platform
