#include "weapons/ImpactTypes.h"

#include "platform/core/TypeRegistry.h"

void RegisterImpactTypes(platform::TypeRegistry& registry) {
    (void)registry;
}
