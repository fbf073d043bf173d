#include "store/StoreTypes.h"

#include "platform/core/TypeRegistry.h"
#include "store/SelectionMenu.h"

void RegisterStoreTypes(platform::TypeRegistry& registry) {
    registry.Register<SelectionMenu>("SelectionMenu");
}
