#pragma once

#include "platform/nav/detail/NavInput.h"

namespace bench_physics {

// Recast and Detour straight on the gathered input, with the build's own configuration: the
// _Raw twin of a navigation mesh build. `wholeGeometry` builds over every triangle's bounds
// instead of the input's build volume.
void RawBuild(const platform::NavInput& in, bool wholeGeometry);

}  // namespace bench_physics
