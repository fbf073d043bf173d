#pragma once

namespace platform {

// The engine's key codes. Letters and digits are their ASCII lower-case codes ('a' = 97,
// '0' = 48); other printable keys are their ASCII codes too.
namespace KeyCode {
constexpr int None = 0;
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int Delete = 127;
constexpr int Keypad0 = 256;  // Keypad0..Keypad9 = 256..265
constexpr int KeypadEnter = 271;
constexpr int UpArrow = 273;
constexpr int DownArrow = 274;
constexpr int RightArrow = 275;
constexpr int LeftArrow = 276;
constexpr int Insert = 277;
constexpr int Home = 278;
constexpr int End = 279;
constexpr int PageUp = 280;
constexpr int PageDown = 281;
constexpr int F1 = 282;  // F1..F15 = 282..296
constexpr int F11 = 292;
constexpr int RightShift = 303;
constexpr int LeftShift = 304;
constexpr int RightControl = 305;
constexpr int LeftControl = 306;
constexpr int RightAlt = 307;
constexpr int LeftAlt = 308;
constexpr int Mouse0 = 323;           // left button
constexpr int Mouse1 = 324;           // right button
constexpr int Mouse2 = 325;           // middle button
constexpr int JoystickButton0 = 330;  // gamepad buttons 330..349 (A, B, X, Y, ...)
}  // namespace KeyCode

}  // namespace platform
