#pragma once

namespace Kestrune {

// The outline of a spawn area around its object: a rectangle on x and z, or a circle.
enum class SpawnShape { Rectangle = 0, Circle = 1 };

}  // namespace Kestrune
