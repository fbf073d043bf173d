#pragma once

namespace Kestrune {

// The order a soldier walks its patrol points in.
enum class PatrolType : int { Random = 0, Sequential = 1 };

}  // namespace Kestrune
