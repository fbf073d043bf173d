#pragma once

namespace platform {
class TypeRegistry;

// Names the easing and loop enumerations for scene data: "OutBack", "PingPong", … (the
// enumerators as written in Ease.h and LoopType.h).
void RegisterTweenTypes(TypeRegistry& registry);
}  // namespace platform
