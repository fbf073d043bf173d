#pragma once

namespace platform {

// Which parts of a CharacterController's capsule touched something during a Move: a bit set.
enum class CollisionFlags : int {
    None = 0,
    Sides = 1,
    Above = 2,
    Below = 4,
};

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
// True when every bit of `bit` is set in `flags`.
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags bit) {
    return (flags & bit) == bit && bit != CollisionFlags::None;
}

}  // namespace platform
