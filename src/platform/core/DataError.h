#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// Bad scene, template or config data. Thrown inside the loaders only and turned into one
// message naming the file and the place in it; it never crosses into game code.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
