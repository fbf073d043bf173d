#include "ai/AITypes.h"

#include "platform/core/TypeRegistry.h"

void RegisterAITypes(platform::TypeRegistry& registry) {
    (void)registry;
}
