#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Subsystem.h"

namespace platform {

class Animator;
class Engine;
struct AnimatorController;

// Runs the engine's animation step (OnAnimate: after Update and the routines, before
// LateUpdate) over the enabled animators, in three passes over all of them:
//   1. evaluate: state machines, sampling, blending, bone transforms, clip events;
//   2. root motion: OnAnimatorMove on the objects whose animator applies root motion;
//   3. IK: OnAnimatorIK(layer) for each layer with an IK pass, then the IK solve.
// Animators join when enabled and leave when disabled, so the cost follows the animators
// that play: O(enabled animators) a frame, plus each one's own cost (Animator.h). Animators
// enabled during a pass join from the next pass; ones disabled during it get no more calls.
class AnimationSystem final : public Subsystem {
public:
    // Finds a controller asset by path, for animators that name one in scene data.
    using ControllerSource =
        std::function<std::shared_ptr<const AnimatorController>(const std::string& path)>;

    explicit AnimationSystem(Engine& engine) : m_engine(engine) {}

    // Replaces the default source, which reads assets/data/<path>.json once per path.
    void SetControllerSource(ControllerSource source) { m_source = std::move(source); }
    // The controller at `path`, or null (after a message naming the file and the place of the
    // fault) when it cannot be loaded.
    std::shared_ptr<const AnimatorController> LoadController(const std::string& path);

    int animatorCount() const;

    void OnAnimate() override;

private:
    friend class Animator;
    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Compact();

    Engine& m_engine;
    std::shared_ptr<const AnimatorController> ReadControllerFile(const std::string& path);

    ControllerSource m_source;
    std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> m_files;  // by path
    std::vector<Animator*> m_animators;  // null where one left during a pass
    bool m_walking = false;
    bool m_holes = false;
};

}  // namespace platform
