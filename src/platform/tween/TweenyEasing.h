#pragma once

// The one door to Tweeny in the engine. Tweeny's headers use fixed-width integers without
// including <cstdint>, so it has to come first. Only .cpp files of platform/tween include
// this: Tweeny's include directory is private to the engine library.

#include <cstdint>

#include <tweeny/tweeny.h>
