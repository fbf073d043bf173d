#include "game/GameTypes.h"

#include "platform/core/TypeRegistry.h"

void RegisterGameTypes(platform::TypeRegistry&) {}
