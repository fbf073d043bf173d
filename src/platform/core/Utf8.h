#pragma once

#include <string>
#include <string_view>

namespace platform {

// `text` with every ill-formed UTF-8 sequence (a stray continuation byte, a truncated or
// overlong sequence, a surrogate, a code point above U+10FFFF) replaced by U+FFFD, one per
// maximal ill-formed subpart as Unicode recommends. Well-formed text comes back unchanged.
// Cost: one pass over the bytes.
std::string ValidUtf8(std::string_view text);

// Whether `text` is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

}  // namespace platform
