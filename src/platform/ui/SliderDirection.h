#pragma once

namespace platform {

// Which way the value of a slider or scroll bar grows.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

}  // namespace platform
