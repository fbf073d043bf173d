#include "weapons/WeaponTypes.h"

#include "platform/core/TypeRegistry.h"

void RegisterWeaponTypes(platform::TypeRegistry& registry) {
    (void)registry;
}
