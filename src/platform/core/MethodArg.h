#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace platform {

// The optional argument of a call by name (a button binding, an animation event).
using MethodArg = std::variant<std::monostate, int32_t, float, bool, std::string>;

}  // namespace platform
