#pragma once

namespace platform {

class Scene;

// An engine service that takes part in the frame (physics, navigation, input, tweens, audio,
// rendering). The engine owns its subsystems and calls them in the order they were added, at
// the points of the frame named below.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    // Before anything else of the frame: read devices, scripted input.
    virtual void OnFrameBegin() {}
    // After the FixedUpdate of every component, once per fixed step. dt in seconds.
    virtual void OnFixedStep(float /*dt*/) {}
    // After Update and the routines of the frame (tweens run here).
    virtual void OnAfterUpdate() {}
    // The animation passes: root motion, then IK.
    virtual void OnAnimate() {}
    // After LateUpdate.
    virtual void OnRender() {}
    // After the end-of-frame routines, before deferred destroys.
    virtual void OnFrameEnd() {}
    // A scene has been built and its objects woken.
    virtual void OnSceneActivated(Scene& /*scene*/) {}
    // A scene is about to be torn down.
    virtual void OnSceneUnloading(Scene& /*scene*/) {}
};

}  // namespace platform
