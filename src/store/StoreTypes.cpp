#include "store/StoreTypes.h"

#include "platform/core/TypeRegistry.h"

void RegisterStoreTypes(platform::TypeRegistry& registry) {
    (void)registry;
}
