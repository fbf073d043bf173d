/*
 * Packs a colour into r, g, b, a bytes; 0.5 scales to 127.5 and becomes 128.
 */
#include "platform/math/Color.h"

namespace platform {

namespace {

uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(Mathf::Round(Mathf::Clamp01(channel) * 255.0f));
}

}  // namespace

std::array<uint8_t, 4> Color::ToRGBA8() const {
    return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

}  // namespace platform
