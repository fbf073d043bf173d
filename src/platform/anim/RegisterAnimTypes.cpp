/*
 * Enters Animator in the type registry under the name "Animator".
 */
#include "platform/anim/RegisterAnimTypes.h"

#include "platform/anim/Animator.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

void RegisterAnimTypes(TypeRegistry& registry) {
    registry.Register<Animator>("Animator");
}

}  // namespace platform
