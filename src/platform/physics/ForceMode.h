#pragma once

namespace platform {

// How Rigidbody::AddForce reads its vector.
enum class ForceMode {
    Force,           // newtons, applied over the next physics step (mass matters)
    Acceleration,    // metres per second squared, applied over the next step (mass ignored)
    Impulse,         // newton-seconds, applied at once (mass matters)
    VelocityChange,  // metres per second, applied at once (mass ignored)
};

}  // namespace platform
