#pragma once

#include <string>

namespace platform {

enum class AxisSource { Keys, MouseX, MouseY, GamepadAxis };

// A named axis. Key axes move toward -1/0/+1 at `sensitivity` units per second and fall back
// to 0 at `gravity` units per second (snapping through 0 on reversal when `snap`); mouse axes
// are the frame's pointer motion in pixels times `sensitivity`; gamepad axes are the stick
// value past `dead`. Virtual values (on-screen sticks, scripted input) are used as they come.
struct AxisDefinition {
    std::string name;
    AxisSource source = AxisSource::Keys;
    int negativeKey = 0, positiveKey = 0;
    int altNegativeKey = 0, altPositiveKey = 0;
    float gravity = 3;      // units per second [Limit: >= 0]
    float sensitivity = 3;  // units per second for keys; per pixel for the mouse [Limit: >= 0]
    float dead = 0.19f;     // gamepad dead zone [Limit: 0..1)
    bool snap = true;
    int gamepadAxis = 0;  // 0 left x, 1 left y, 2 right x, 3 right y [Limit: 0..5]
    bool invert = false;
};

}  // namespace platform
