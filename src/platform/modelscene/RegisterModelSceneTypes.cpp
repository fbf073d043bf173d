/*
 * Makes the three model components known to the type registry under the names scene data gives in
 * "type", such as "HeldModel".
 */
#include "platform/modelscene/RegisterModelSceneTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/modelscene/HeldModel.h"
#include "platform/modelscene/ModelInstance.h"
#include "platform/modelscene/ModelRagdoll.h"

namespace platform {

void RegisterModelSceneTypes(TypeRegistry& registry) {
    registry.Register<ModelInstance>("ModelInstance");
    registry.Register<ModelRagdoll>("ModelRagdoll");
    registry.Register<HeldModel>("HeldModel");
}

}  // namespace platform
