#include "platform/modelscene/RegisterModelSceneTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/modelscene/ModelInstance.h"

namespace platform {

void RegisterModelSceneTypes(TypeRegistry& registry) {
    registry.Register<ModelInstance>("ModelInstance");
}

}  // namespace platform
