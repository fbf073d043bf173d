#pragma once

namespace platform {

class TypeRegistry;

// Registers the animation components for scene data: Animator.
void RegisterAnimTypes(TypeRegistry& registry);

}  // namespace platform
