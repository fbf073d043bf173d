// Headers nearly every source of the project includes, compiled once per target. The JSON
// library alone is more than half of a typical file's compile time.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>
