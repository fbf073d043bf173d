/*
 * Turns layered state machines into motion on a bone hierarchy. Bind resolves clips, curves,
 * parameters and states from names to indices once, and the per-frame code works on those indices,
 * so a changed controller, clip set or hierarchy has to pass through Bind again. Evaluate advances
 * the layers, collects weighted clip samples, blends them into m_pose, writes the bones and then
 * fires events. It also leaves the frame's root motion deltas for RunRootMotionPass and its
 * receivers. RunIKPass adjusts bones that already hold the new pose, so it belongs after Evaluate.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/BlendTreeWeights.h"
#include "platform/anim/BoneWorld.h"
#include "platform/anim/TwoBoneIK.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

constexpr std::string_view TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "a float";
        case AnimatorParameterType::Int:
            return "an integer";
        case AnimatorParameterType::Bool:
            return "a bool";
        case AnimatorParameterType::Trigger:
            return "a trigger";
    }
    return "?";
}

// Clip time in seconds for a normalized time.
float ClipTime(const AnimationClip& clip, double normalized, bool loop) {
    // A looping time keeps only its fraction: 2.25 on a 2-second clip gives 0.5 s, and -0.25 wraps
    // to 1.5 s because floor rounds down. A whole number wraps to 0, not to the clip's end. Other
    // clips hold their first or last moment. The wrap is done in double, before narrowing, so a
    // long-running loop keeps its precision.
    const double n = loop ? normalized - std::floor(normalized) : std::clamp(normalized, 0.0, 1.0);
    return static_cast<float>(n) * clip.length;
}

// Heading of a rotation about Y, in degrees.
float Yaw(Quaternion q) {
    const Vector3 f = q * Vector3::Forward();
    // Gives 0 for a forward along +Z, 90 along +X, and a range of -180 to 180. Differences between
    // two headings can therefore jump by 360.
    return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}

// The joints of one limb from root to tip; `leg` selects the bend direction SolveLimb falls back
// on when the limb is straight.
struct LimbBones {
    HumanBodyBones upper, middle, end;
    bool leg;
};

LimbBones LimbOf(AvatarIKGoal goal) {
    switch (goal) {
        case AvatarIKGoal::LeftFoot:
            return {HumanBodyBones::LeftUpperLeg, HumanBodyBones::LeftLowerLeg,
                    HumanBodyBones::LeftFoot, true};
        case AvatarIKGoal::RightFoot:
            return {HumanBodyBones::RightUpperLeg, HumanBodyBones::RightLowerLeg,
                    HumanBodyBones::RightFoot, true};
        case AvatarIKGoal::LeftHand:
            return {HumanBodyBones::LeftUpperArm, HumanBodyBones::LeftLowerArm,
                    HumanBodyBones::LeftHand, false};
        case AvatarIKGoal::RightHand:
            return {HumanBodyBones::RightUpperArm, HumanBodyBones::RightLowerArm,
                    HumanBodyBones::RightHand, false};
    }
    // A goal value that no case names is treated as the left foot.
    return {HumanBodyBones::LeftUpperLeg, HumanBodyBones::LeftLowerLeg, HumanBodyBones::LeftFoot,
            true};
}

}  // namespace

// --- set-up --------------------------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_controller = std::move(controller);
    m_parameterIndex.clear();
    m_values.clear();
    if (m_controller) {
        for (size_t i = 0; i < m_controller->parameters.size(); ++i) {
            const AnimatorParameter& p = m_controller->parameters[i];
            // emplace keeps the first entry, so with duplicate names the earlier parameter is the
            // one found. The value is still pushed for each parameter, which keeps m_values
            // parallel to the controller's list.
            m_parameterIndex.emplace(p.name, static_cast<int>(i));
            m_values.push_back(AnimatorParameterValue{p.defaultFloat, p.defaultInt, p.defaultBool});
        }
    }
    // Per-state clip lists and curve links are indices into the controller, so an existing binding
    // is rebuilt for the new one. Before the first binding this is left to OnEnable or Evaluate.
    if (m_bound)
        Bind();
    Restart();
}

void Animator::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip)
        return;
    // A clip of the same name is replaced in its slot, so names stay unique in m_clipSources and
    // ClipIndex has one candidate.
    auto same = std::find_if(m_clipSources.begin(), m_clipSources.end(),
                             [&](const auto& c) { return c->name == clip->name; });
    if (same != m_clipSources.end())
        *same = std::move(clip);
    else
        m_clipSources.push_back(std::move(clip));
    // Once bound, each added clip costs a full binding, so adding clips before the animator is
    // first enabled is cheaper.
    if (m_bound)
        Bind();
}

void Animator::Rebind() {
    Bind();
}

// Rebuilds everything derived from the hierarchy, the clips and the controller, in dependency
// order: bones first, then clips against the bones, then curve slots from the clips, then states
// against the bound clips, and finally poses sized for both bones and curves. Layer playback and
// parameter values are left alone, so a rebind does not restart the states.
void Animator::Bind() {
    m_bound = true;
    // The old skeleton is moved aside rather than dropped, because its rest poses are carried over
    // after the new one is built.
    const Skeleton previous = std::move(m_skeleton);
    m_skeleton = Skeleton{};
    // True for an object that carries a different Animator; this animator's own object is exempt.
    // Nested animators thus keep their bones to themselves.
    m_skeleton.Build(transform(), [this](const Transform& t) {
        return t.gameObject().GetComponent<Animator>() != nullptr &&
               t.gameObject().GetComponent<Animator>() != this;
    });
    // Bones bound before keep their rest pose: the transforms now hold an animated one.
    m_skeleton.KeepRestOf(previous);
    m_rootBone = m_skeleton.Find(HumanBodyBones::Hips);
    // A rig without hips uses its first bone for root motion. With no bones the index stays -1,
    // which switches root motion off.
    if (m_rootBone < 0 && m_skeleton.boneCount() > 0)
        m_rootBone = 0;

    m_clips.clear();
    m_curveNames.clear();
    for (const auto& source : m_clipSources) {
        // The negated test also rejects NaN. Later code divides by the clip length and relies on
        // this check. The report key is the one ClipIndex uses, so a state naming this clip does
        // not log a second message.
        if (!(source->length > 0)) {
            Report("clip:" + source->name, "clip \"" + source->name + "\" has no length");
            continue;
        }
        // m_curveNames is filled through this call over all clips, so the curve index below can
        // only be built once the loop is done. Skipped clips mean that positions in m_clips and
        // m_clipSources can differ.
        m_clips.push_back(BoundClip{source, BindClip(*source, m_skeleton, m_curveNames)});
    }
    m_curveIndex.clear();
    m_curveParameter.clear();
    for (size_t i = 0; i < m_curveNames.size(); ++i) {
        m_curveIndex.emplace(m_curveNames[i], static_cast<int>(i));
        auto p = m_parameterIndex.find(m_curveNames[i]);
        // Without a controller the parameter index is empty, so the first test fails before
        // m_controller is dereferenced. An integer, bool or trigger that shares a curve's name is
        // not driven.
        const bool drives = p != m_parameterIndex.end() &&
                            m_controller->parameters[static_cast<size_t>(p->second)].type ==
                                AnimatorParameterType::Float;
        m_curveParameter.push_back(drives ? p->second : -1);
    }

    m_stateClips.clear();
    if (m_controller) {
        for (const AnimatorLayer& layer : m_controller->layers) {
            auto& states = m_stateClips.emplace_back();
            for (const AnimatorState& state : layer.states) {
                auto& clips = states.emplace_back();
                if (state.isBlendTree()) {
                    // Each child gets an entry, -1 included, so that the list lines up with the
                    // tree's blend weights. A plain state without a clip name gets an empty list
                    // instead.
                    for (const BlendTreeChild& child : state.blendTree.children)
                        clips.push_back(ClipIndex(child.clip));
                } else if (!state.clip.empty()) {
                    clips.push_back(ClipIndex(state.clip));
                }
            }
        }
    }

    // m_pose is copied from the rest pose to give it the same array sizes; Evaluate and GetFloat
    // index it without checking.
    m_rest.SetRest(m_skeleton, static_cast<int>(m_curveNames.size()));
    m_pose = m_rest;

    const Vector3 forward = transform().forward();
    // Taken once per bone, while it still holds its rest pose; a later binding keeps it.
    for (size_t b = 0; b < m_lookForward.size(); ++b) {
        const Transform* t = m_skeleton.Get(static_cast<HumanBodyBones>(b));
        if (t == m_lookForwardOf[b])
            continue;
        m_lookForwardOf[b] = t;
        // The object's forward is expressed in the bone's own space, so multiplying it by the
        // bone's later world rotation tells where that bone now faces.
        m_lookForward[b] = t ? Quaternion::Inverse(t->rotation()) * forward : forward;
    }
}

// Copies current transforms into the fixed slots SolveLookAt reads. A bone the skeleton does not
// have goes in with a null transform.
void Animator::RefreshLookAtBones() {
    auto look = [this](HumanBodyBones b) {
        return LookAtBone{m_skeleton.Get(b), m_lookForward[static_cast<size_t>(b)]};
    };
    m_spine[0] = look(HumanBodyBones::Spine);
    m_spine[1] = look(HumanBodyBones::Chest);
    m_head = look(HumanBodyBones::Head);
    m_eyes[0] = look(HumanBodyBones::LeftEye);
    m_eyes[1] = look(HumanBodyBones::RightEye);
}

// A linear search by name, run only while binding. The -1 for a missing clip is stored in
// m_stateClips, and sampling skips it.
int Animator::ClipIndex(const std::string& clip) const {
    for (size_t i = 0; i < m_clips.size(); ++i) {
        if (m_clips[i].clip->name == clip)
            return static_cast<int>(i);
    }
    Report("clip:" + clip, "no clip \"" + clip + "\" (the state plays the rest pose)");
    return -1;
}

void Animator::Restart() {
    m_layers.clear();
    m_layerWeights.clear();
    if (!m_controller)
        return;
    for (const AnimatorLayer& layer : m_controller->layers) {
        AnimatorLayerPlayback& playback = m_layers.emplace_back();
        const bool valid =
            layer.defaultState >= 0 && layer.defaultState < static_cast<int>(layer.states.size());
        // A layer without states starts at -1, meaning nothing plays; a default index out of range
        // falls back to state 0.
        playback.Start(layer.states.empty() ? -1 : (valid ? layer.defaultState : 0));
        // The weight list is empty only for the first layer, which therefore gets 1 whatever the
        // controller says.
        m_layerWeights.push_back(m_layerWeights.empty() ? 1.0f : layer.weight);
    }
}

void Animator::OnEnable() {
    m_system = engine().GetSubsystem<AnimationSystem>();
    // A controller set from code wins over the path. If loading yields null, SetController clears
    // the parameters and Evaluate later returns early.
    if (!m_controller && !controllerPath.empty() && m_system != nullptr)
        SetController(m_system->LoadController(controllerPath));
    // Comes after the controller is set, so the first binding already sees its states and
    // parameters and need not be repeated. It runs even without an AnimationSystem, so the
    // skeleton is still available.
    if (!m_bound)
        Bind();
    if (m_system == nullptr) {
        Report("system", "the engine has no AnimationSystem; the animator does not play");
        return;
    }
    m_system->Add(*this);
}

// Layers, parameters and pose are kept here, and OnEnable does not restart a controller that is
// already set.
void Animator::OnDisable() {
    if (m_system != nullptr)
        m_system->Remove(*this);
    m_system = nullptr;
}

// --- parameters ----------------------------------------------------------------------------

void Animator::Report(const std::string& key, const std::string& message) const {
    // The key, not the message, decides whether something was already logged. Keys survive a
    // rebind and a change of controller, so a name reported once stays quiet afterwards.
    if (!m_reported.insert(key).second)
        return;
    engine().log().Warning("Animator on \"" + gameObject().name() + "\": " + message);
}

// Finds the slot in m_values for a name and checks its type. A non-empty index implies a
// controller, so the dereference needs no test of its own. Strings are built only on the failing
// paths, which keeps ordinary calls free of allocation. GetBool is the one caller that also
// accepts triggers.
int Animator::Parameter(std::string_view name, AnimatorParameterType type, bool triggerToo) const {
    auto it = m_parameterIndex.find(name);
    if (it == m_parameterIndex.end()) {
        Report("param:" + std::string(name),
               "parameter \"" + std::string(name) + "\" does not exist");
        return -1;
    }
    const AnimatorParameterType actual =
        m_controller->parameters[static_cast<size_t>(it->second)].type;
    if (actual != type && !(triggerToo && actual == AnimatorParameterType::Trigger)) {
        Report("type:" + std::string(name), "parameter \"" + std::string(name) + "\" is " +
                                                std::string(TypeName(actual)) + ", not " +
                                                std::string(TypeName(type)));
        return -1;
    }
    return it->second;
}

void Animator::SetFloat(std::string_view name, float value) {
    const int p = Parameter(name, AnimatorParameterType::Float, false);
    // NaN and infinity are stored as 0, so they do not reach the blend weights computed from
    // parameters. A value given to a curve-driven parameter lasts until the next Evaluate
    // overwrites it.
    if (p >= 0)
        m_values[static_cast<size_t>(p)].number = std::isfinite(value) ? value : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    const int p = Parameter(name, AnimatorParameterType::Int, false);
    if (p >= 0)
        m_values[static_cast<size_t>(p)].integer = value;
}

void Animator::SetBool(std::string_view name, bool value) {
    const int p = Parameter(name, AnimatorParameterType::Bool, false);
    if (p >= 0)
        m_values[static_cast<size_t>(p)].flag = value;
}

// A trigger uses the same flag field as a bool; the type check is what stops SetBool from raising
// one.
void Animator::SetTrigger(std::string_view name) {
    const int p = Parameter(name, AnimatorParameterType::Trigger, false);
    if (p >= 0)
        m_values[static_cast<size_t>(p)].flag = true;
}

void Animator::ResetTrigger(std::string_view name) {
    const int p = Parameter(name, AnimatorParameterType::Trigger, false);
    if (p >= 0)
        m_values[static_cast<size_t>(p)].flag = false;
}

float Animator::GetFloat(std::string_view name) const {
    // A parameter takes precedence over a curve of the same name, even if its type is wrong, in
    // which case the mismatch is reported and 0 returned. A curve on its own reads from the pose
    // of the last Evaluate.
    if (m_parameterIndex.find(name) == m_parameterIndex.end()) {
        auto curve = m_curveIndex.find(name);
        if (curve != m_curveIndex.end())
            return m_pose.curves[static_cast<size_t>(curve->second)];
    }
    const int p = Parameter(name, AnimatorParameterType::Float, false);
    return p >= 0 ? m_values[static_cast<size_t>(p)].number : 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
    const int p = Parameter(name, AnimatorParameterType::Int, false);
    return p >= 0 ? m_values[static_cast<size_t>(p)].integer : 0;
}

bool Animator::GetBool(std::string_view name) const {
    const int p = Parameter(name, AnimatorParameterType::Bool, true);
    return p >= 0 && m_values[static_cast<size_t>(p)].flag;
}

bool Animator::HasParameter(std::string_view name) const {
    return m_parameterIndex.find(name) != m_parameterIndex.end();
}

// --- layers and states ---------------------------------------------------------------------

int Animator::layerCount() const {
    return static_cast<int>(m_layers.size());
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount())
        return 0;
    return m_layerWeights[static_cast<size_t>(layer)];
}

void Animator::SetLayerWeight(int layer, float weight) {
    // The `<=` also refuses layer 0, whose weight Restart fixes at 1. For other layers a weight
    // that is not finite becomes 0, so even positive infinity turns the layer off.
    if (layer <= 0 || layer >= layerCount())
        return;
    m_layerWeights[static_cast<size_t>(layer)] = std::isfinite(weight) ? Mathf::Clamp01(weight) : 0;
}

// Layers out of range and layers without a state both give an empty info. The name in the result
// is a view into the controller's data, so it should not be kept past a change of controller.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount())
        return {};
    const StatePlayback& s = m_layers[static_cast<size_t>(layer)].current();
    if (s.state < 0)
        return {};
    const AnimatorState& state =
        m_controller->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(s.state)];
    return {state.name, static_cast<float>(s.normalizedTime), StateLength(layer, s.state),
            state.loop};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    // Covers the range check as well, since IsInTransition is false for an invalid layer; only
    // during a transition is next() used as an index.
    if (!IsInTransition(layer))
        return {};
    const StatePlayback& s = m_layers[static_cast<size_t>(layer)].next();
    const AnimatorState& state =
        m_controller->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(s.state)];
    return {state.name, static_cast<float>(s.normalizedTime), StateLength(layer, s.state),
            state.loop};
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() &&
           m_layers[static_cast<size_t>(layer)].inTransition();
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    // The layer is passed on unchecked: a state index of 0 or more is taken as proof that the
    // layer exists, and Restart creates one playback for each controller layer.
    const int s = m_controller ? m_controller->FindState(layer, state) : -1;
    if (s < 0) {
        // The key leaves out the layer and is shared with CrossFade, so an unknown state name is
        // logged once however it is asked for.
        Report("state:" + std::string(state),
               "no state \"" + std::string(state) + "\" in layer " + std::to_string(layer));
        return;
    }
    m_layers[static_cast<size_t>(layer)].Start(s, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float duration, int layer) {
    const int s = m_controller ? m_controller->FindState(layer, state) : -1;
    if (s < 0) {
        Report("state:" + std::string(state),
               "no state \"" + std::string(state) + "\" in layer " + std::to_string(layer));
        return;
    }
    m_layers[static_cast<size_t>(layer)].CrossFade(s, duration);
}

float Animator::StateLength(int layer, int state) const {
    // Before binding there are no clip lists, and a nominal second is returned.
    if (static_cast<size_t>(layer) >= m_stateClips.size())
        return 1;
    const AnimatorState& data =
        m_controller->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    const std::vector<int>& clips =
        m_stateClips[static_cast<size_t>(layer)][static_cast<size_t>(state)];
    if (!data.isBlendTree()) {
        const int c = clips.empty() ? -1 : clips.front();
        return c >= 0 ? m_clips[static_cast<size_t>(c)].clip->length : 1.0f;
    }
    const BlendTree& tree = data.blendTree;
    // The children of a tree share one normalized time, so the pass length is the weighted mean of
    // their lengths. Walk at 1 s and run at 0.6 s, each weighted 0.5, give 0.8 s; with a timeScale
    // of 2 on the run, 0.5 + 0.15 = 0.65 s.
    const std::vector<float>& weights = TreeWeights(layer, state);
    float length = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        const int c = clips[i];
        if (c >= 0)
            length += weights[i] * m_clips[static_cast<size_t>(c)].clip->length /
                      tree.children[i].timeScale;
    }
    // A tree whose children are all missing would sum to 0. Bound clips have positive lengths, so
    // with this fallback callers get a positive length from either branch.
    return length > 0 ? length : 1.0f;
}

const std::vector<float>& Animator::TreeWeights(int layer, int state) const {
    const BlendTree& tree = m_controller->layers[static_cast<size_t>(layer)]
                                .states[static_cast<size_t>(state)]
                                .blendTree;
    // An axis without a valid parameter index reads 0.
    const auto value = [&](int p) {
        return p >= 0 && p < static_cast<int>(m_values.size())
                   ? m_values[static_cast<size_t>(p)].number
                   : 0.0f;
    };
    const float x = value(tree.parameterX), y = value(tree.parameterY);
    TreeWeightCache& c = m_treeWeights;
    // One entry is cached, so StateLength and CollectSamples can share a result within a step,
    // while two trees fading into each other recompute in turn. The returned reference refers to
    // this entry and is good only until the next call with another key.
    if (c.layer != layer || c.state != state || c.x != x || c.y != y) {
        BlendTreeWeights(tree, x, y, c.weights);
        c = {layer, state, x, y, std::move(c.weights)};
    }
    return c.weights;
}

// --- the animation step --------------------------------------------------------------------

void Animator::CollectSamples(int layer, const StatePlayback& s, float weight,
                              std::vector<ClipSample>& out) {
    // The negated comparison treats a NaN weight like 0. This drops the side of a cross-fade that
    // contributes nothing.
    if (s.state < 0 || !(weight > 0))
        return;
    const AnimatorState& state =
        m_controller->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(s.state)];
    const std::vector<int>& clips =
        m_stateClips[static_cast<size_t>(layer)][static_cast<size_t>(s.state)];
    ClipSample sample{
        -1, s.previousNormalizedTime, s.normalizedTime, weight, state.loop, s.entered, true};
    if (!state.isBlendTree()) {
        // A state without a clip still yields a sample with index -1; each consumer tests for it.
        sample.clip = clips.empty() ? -1 : clips.front();
        out.push_back(sample);
        return;
    }
    const std::vector<float>& weights = TreeWeights(layer, s.state);
    // Only the heaviest child fires events, so blended walk cycles do not double footsteps.
    const auto heaviest = std::max_element(weights.begin(), weights.end());
    for (size_t i = 0; i < weights.size(); ++i) {
        if (!(weights[i] > 0))
            continue;
        sample.clip = clips[i];
        // Fade and blend weight multiply: a state at 0.25 with a child at 0.4 samples that child
        // at 0.1.
        sample.weight = weight * weights[i];
        sample.firesEvents = weights.begin() + static_cast<long>(i) == heaviest;
        out.push_back(sample);
    }
}

void Animator::Evaluate(float deltaTime) {
    // Cleared before the early return, so an animator that lost its controller reports no motion
    // instead of the last frame's.
    m_deltaPosition = Vector3::Zero();
    m_deltaRotation = Quaternion::Identity();
    m_lastDeltaTime = deltaTime;
    if (!m_controller || m_layers.empty())
        return;
    if (!m_bound)
        Bind();
    auto& values = m_values;
    // Each step starts from the rest pose, not from the previous frame, so bones without a track
    // do not accumulate changes. Curves start from 0.
    m_pose.positions = m_rest.positions;
    m_pose.rotations = m_rest.rotations;
    m_pose.scales = m_rest.scales;
    std::fill(m_pose.curves.begin(), m_pose.curves.end(), 0.0f);

    Vector3 rootPosition;
    float rootYaw = 0, rootWeight = 0;
    // Order matters: each layer is mixed over what the layers before it left in m_pose.
    for (int layer = 0; layer < layerCount(); ++layer) {
        AnimatorLayerPlayback& playback = m_layers[static_cast<size_t>(layer)];
        // Lengths are requested through a callback because a blend tree's length changes with its
        // parameters.
        playback.Advance(
            *m_controller, layer, deltaTime, speed,
            [this, layer](int state) { return StateLength(layer, state); }, values);
        m_samples.clear();
        // The two sides share a weight of 1: a fade of 0.3 samples the current state at 0.7 and
        // the next at 0.3.
        const float fade = playback.transitionWeight();
        CollectSamples(layer, playback.current(), 1 - fade, m_samples);
        if (playback.inTransition())
            CollectSamples(layer, playback.next(), fade, m_samples);
        // One accumulator serves all layers, so it has to be emptied before each.
        m_accumulator.Reset(m_rest);
        for (const ClipSample& s : m_samples) {
            if (s.clip < 0)
                continue;
            const BoundClip& bound = m_clips[static_cast<size_t>(s.clip)];
            m_accumulator.Add(*bound.clip, bound.binding, ClipTime(*bound.clip, s.to, s.loop),
                              s.weight);
            // Only the base layer moves the object; upper layers affect the pose alone.
            if (layer == 0 && applyRootMotion)
                AddRootMotion(s, rootPosition, rootYaw, rootWeight);
        }
        m_accumulator.MixInto(m_pose, m_layerWeights[static_cast<size_t>(layer)]);
        // Events are only queued here, because receivers may replace the clips and layers this
        // loop is reading. Sample weights do not include the layer weight, so a layer at 0 still
        // queues its events.
        for (const ClipSample& s : m_samples)
            QueueEvents(s);
    }
    if (applyRootMotion && m_rootBone >= 0) {
        // The root stays over the object; its horizontal travel and turn go to root motion.
        const auto r = static_cast<size_t>(m_rootBone);
        // Only x and z go back to rest. Height stays in the pose, which keeps vertical bobbing
        // visible.
        m_pose.positions[r].x = m_rest.positions[r].x;
        m_pose.positions[r].z = m_rest.positions[r].z;
        // With a rest heading of 10 and a posed heading of 50 the pose is turned back by 40
        // degrees, leaving heading 10 with its lean intact. Without this the turn would show twice
        // once a receiver applies the root motion.
        const float turned = Yaw(m_pose.rotations[r]) - Yaw(m_rest.rotations[r]);
        m_pose.rotations[r] = Quaternion::AngleAxis(-turned, Vector3::Up()) * m_pose.rotations[r];
        if (rootWeight > 0) {
            const Transform* root = m_skeleton.bone(m_rootBone).transform.get();
            const Transform* space = root ? root->parent() : nullptr;
            // Dividing by the collected weight makes up for clips without a root track. If a
            // sample of weight 0.7 travels 1 m and the other 0.3 has no such track, 0.7 / 0.7
            // gives the full 1 m. The result is in the space of the root bone's parent and is
            // turned to world below.
            const Vector3 local = rootPosition / rootWeight;
            m_deltaPosition = space ? space->TransformDirection(local) : local;
            m_deltaRotation = Quaternion::AngleAxis(rootYaw / rootWeight, Vector3::Up());
        }
    }
    // Parameters and bones are updated before events run, so receivers see this frame's values.
    // Dispatch comes last because a receiver may rebind and replace m_pose.
    ApplyCurves();
    WritePose();
    DispatchEvents();
}

void Animator::AddRootMotion(const ClipSample& s, Vector3& position, float& yaw,
                             float& weight) const {
    if (s.clip < 0 || m_rootBone < 0)
        return;
    const BoundClip& bound = m_clips[static_cast<size_t>(s.clip)];
    const AnimationClip& clip = *bound.clip;
    const auto& bones = bound.binding.trackBones;
    // trackBones runs parallel to the clip's tracks, so the position found here is also the
    // track's index. A clip that does not animate the root adds neither motion nor weight.
    const auto track = std::find(bones.begin(), bones.end(), m_rootBone);
    if (track == bones.end())
        return;
    const BoneTrack& t = clip.tracks[static_cast<size_t>(track - bones.begin())];
    const Vector3 rest = m_rest.positions[static_cast<size_t>(m_rootBone)];
    const Quaternion restRotation = m_rest.rotations[static_cast<size_t>(m_rootBone)];
    auto at = [&](float seconds) { return SampleKeys(t.positions, seconds, rest); };
    auto yawAt = [&](float seconds) {
        return Yaw(SampleKeys(t.rotations, seconds, restRotation, clip.rotationInterpolation));
    };
    const float t0 = ClipTime(clip, s.from, s.loop);
    const float t1 = ClipTime(clip, s.to, s.loop);
    Vector3 d = at(t1) - at(t0);
    // DeltaAngle takes the short way round, so going from 170 to -170 counts as 20 degrees and not
    // -340.
    float turn = Mathf::DeltaAngle(yawAt(t0), yawAt(t1));
    if (s.loop) {
        // Both times were wrapped, so each pass boundary crossed has to be added back. For a clip
        // travelling 2 m evenly, going from 0.9 to 1.1 gives 0.2 - 1.8 = -1.6 m; one crossing adds
        // 2 m, and the result is 0.4 m.
        const auto loops = static_cast<float>(std::floor(s.to) - std::floor(s.from));
        d += loops * (at(clip.length) - at(0));
        turn += loops * Mathf::DeltaAngle(yawAt(0), yawAt(clip.length));
    }
    // Vertical travel is dropped because Evaluate leaves it in the pose; passing it on would count
    // it twice.
    position += s.weight * Vector3{d.x, 0, d.z};
    yaw += s.weight * turn;
    weight += s.weight;
}

void Animator::QueueEvents(const ClipSample& s) {
    if (s.clip < 0 || !s.firesEvents || !(s.weight > 0))
        return;
    const auto& clip = m_clips[static_cast<size_t>(s.clip)].clip;
    // Time that stands still or runs backwards fires nothing, except on the step that enters a
    // state, where an event exactly at the start time is still due.
    if (clip->events.empty() || !(s.to > s.from || s.entered))
        return;
    for (const AnimationEvent& e : clip->events) {
        const double at = e.time / clip->length;
        int times = 0;
        if (s.loop) {
            // Every pass of the event's time in (from, to], [from, to] on entry; at most a few.
            const double first = std::ceil(s.from - at);
            for (int i = 0; i < 4 && first + i + at <= s.to; ++i) {
                const double k = first + i;
                // An event exactly at `from` was already counted by the previous step as its `to`,
                // so it counts again only on entry.
                if (k + at > s.from || (s.entered && k + at == s.from))
                    ++times;
            }
        } else if ((at > s.from || (s.entered && at == s.from)) && at <= s.to) {
            times = 1;
        }
        for (int i = 0; i < times; ++i)
            m_events.push_back(PendingEvent{clip, &e});
    }
}

void Animator::DispatchEvents() {
    // Receivers may change this animator (a new controller, a rebind) or add and remove
    // components: the queue and the component list are copied first.
    const std::vector<PendingEvent> events = std::move(m_events);
    m_events.clear();
    for (const PendingEvent& pending : events) {
        const AnimationEvent& e = *pending.event;
        // Rebuilt for each event, so a component added while handling one event can receive the
        // next.
        std::vector<Component*> targets;
        for (const auto& c : gameObject().components())
            targets.push_back(c.get());
        int called = 0;
        for (Component* c : targets) {
            // The enabled state is tested just before the call, so a component switched off by an
            // earlier receiver is passed over. The animator itself is not filtered out, unlike in
            // the root motion and IK passes.
            if (c->isActiveAndEnabled() && engine().types().Call(*c, e.function, e.argument))
                ++called;
        }
        if (called == 0)
            Report("event:" + e.function, "animation event \"" + e.function + "\" of clip \"" +
                                              pending.clip->name + "\" has no receiver");
    }
}

void Animator::ApplyCurves() {
    // Runs after the layers have advanced, so transitions react to these curve values in the next
    // step.
    for (size_t i = 0; i < m_curveParameter.size(); ++i) {
        const int p = m_curveParameter[i];
        if (p >= 0)
            m_values[static_cast<size_t>(p)].number = m_pose.curves[i];
    }
}

void Animator::WritePose() {
    const auto& bones = m_skeleton.bones();
    // Pose arrays and bones share one index. Bones whose transform is gone are skipped but keep
    // their slot, so the others stay aligned.
    for (size_t i = 0; i < bones.size(); ++i) {
        Transform* t = bones[i].transform.get();
        if (t == nullptr)
            continue;
        t->SetLocalPosition(m_pose.positions[i]);
        t->SetLocalRotation(m_pose.rotations[i]);
        t->SetLocalScale(m_pose.scales[i]);
    }
}

Vector3 Animator::velocity() const {
    // A step of zero length, such as a paused frame, gives zero velocity instead of a division by
    // zero.
    return m_lastDeltaTime > 0 ? m_deltaPosition / m_lastDeltaTime : Vector3::Zero();
}

void Animator::ApplyBuiltinRootMotion() {
    Transform& t = transform();
    // The turn is a world rotation, so it is multiplied on the left. The deltas are not consumed,
    // and a second call in the same frame moves the object again.
    t.SetPositionAndRotation(t.position() + m_deltaPosition, m_deltaRotation * t.rotation());
}

void Animator::RunRootMotionPass() {
    if (!applyRootMotion || !m_controller)
        return;
    // The list is copied because OnAnimatorMove may add or remove components while it is being
    // walked.
    std::vector<Component*> targets;
    for (const auto& c : gameObject().components())
        targets.push_back(c.get());
    for (Component* c : targets) {
        if (c != this && c->isActiveAndEnabled())
            c->OnAnimatorMove();
    }
}

// --- IK ------------------------------------------------------------------------------------

void Animator::ResetIKGoals() {
    for (IKGoalState& goal : m_goals)
        goal = IKGoalState{};
    // The look-at position is kept, but has no effect until a weight is set again.
    m_lookAt.weight = 0;
}

Transform* Animator::GoalBone(AvatarIKGoal goal) const {
    return m_skeleton.Get(LimbOf(goal).end);
}

void Animator::RunIKPass() {
    if (!m_controller)
        return;
    bool any = false;
    for (int layer = 0; layer < layerCount(); ++layer) {
        if (!m_controller->layers[static_cast<size_t>(layer)].ikPass)
            continue;
        // Reset once, before the first IK layer, so goals set for one layer are still there when
        // the next is called. All layers write to the same goals, and the last value set is the
        // one solved.
        if (!any)
            ResetIKGoals();
        any = true;
        std::vector<Component*> targets;
        for (const auto& c : gameObject().components())
            targets.push_back(c.get());
        for (Component* c : targets) {
            if (c != this && c->isActiveAndEnabled())
                c->OnAnimatorIK(layer);
        }
    }
    // A receiver may have disabled this animator during the callbacks; the bones are then left as
    // they are.
    if (!any || !isActiveAndEnabled())
        return;
    // Look-at goes first because turning the spine moves the shoulders; the arms are then solved
    // from where they really end up.
    if (m_lookAt.weight > 0) {
        RefreshLookAtBones();
        SolveLookAt(m_spine, m_head, m_eyes, m_lookAtPosition, m_lookAt);
    }
    for (int g = 0; g < kIKGoalCount; ++g)
        SolveLimb(static_cast<AvatarIKGoal>(g));
}

void Animator::SolveLimb(AvatarIKGoal goal) {
    const IKGoalState& state = Goal(goal);
    if (!(state.positionWeight > 0) && !(state.rotationWeight > 0))
        return;
    const LimbBones limb = LimbOf(goal);
    Transform* upper = m_skeleton.Get(limb.upper);
    Transform* middle = m_skeleton.Get(limb.middle);
    Transform* end = m_skeleton.Get(limb.end);
    // One missing joint skips the whole limb, including a goal that only rotates its end.
    if (upper == nullptr || middle == nullptr || end == nullptr)
        return;
    // A weight without a position does nothing, as the goal is then where the animation already
    // put the bone.
    if (state.positionWeight > 0 && state.positionSet) {
        // Bend where the animation bends; a straight limb bends knees forward, elbows back.
        const BoneWorld u = BoneWorld::Of(upper);
        // World placements are chained from the upper bone, so the parents above it are walked
        // only once.
        const BoneWorld m = u.Child(*middle);
        const Vector3 a = u.position, b = m.position, c = m.Child(*end).position;
        const float reach = Vector3::Distance(a, b) + Vector3::Distance(b, c);
        // The offset of the middle joint from the midpoint between root and tip shows the bend.
        // With hip (0, 1, 0), knee (0, 0.5, 0.1) and foot at the origin it is (0, 0, 0.1), well
        // above the threshold of about 0.01. Below that threshold its direction would be mostly
        // noise.
        Vector3 bend = b - (a + c) * 0.5f;
        if (bend.magnitude() < 0.01f * reach)
            bend = limb.leg ? transform().forward() : -transform().forward();
        // The hint is pushed a full limb length out from the middle of the root-to-goal line,
        // which keeps it clear of that line, where it would define no bending plane.
        const Vector3 hint = (a + state.position) * 0.5f + bend.normalized() * reach;
        SolveTwoBoneIK(*upper, *middle, *end, state.position, hint, state.positionWeight);
    }
    // Follows the position solve, because moving the upper joints also changes the world rotation
    // of the end bone.
    if (state.rotationSet)
        SolveEndRotation(*end, state.rotation, state.rotationWeight);
}

void Animator::SetIKPosition(AvatarIKGoal goal, Vector3 worldPosition) {
    Goal(goal).position = worldPosition;
    Goal(goal).positionSet = true;
}
void Animator::SetIKRotation(AvatarIKGoal goal, Quaternion worldRotation) {
    Goal(goal).rotation = worldRotation;
    Goal(goal).rotationSet = true;
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    // NaN and infinity count as 0, so a bad weight switches the goal off.
    Goal(goal).positionWeight = std::isfinite(weight) ? Mathf::Clamp01(weight) : 0;
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    Goal(goal).rotationWeight = std::isfinite(weight) ? Mathf::Clamp01(weight) : 0;
}
Vector3 Animator::GetIKPosition(AvatarIKGoal goal) const {
    // Goals are cleared at the start of the next IK pass and not at the end of this one, so a read
    // between passes still returns the last goal set.
    if (Goal(goal).positionSet)
        return Goal(goal).position;
    const Transform* bone = GoalBone(goal);
    return bone ? bone->position() : Vector3::Zero();
}
Quaternion Animator::GetIKRotation(AvatarIKGoal goal) const {
    if (Goal(goal).rotationSet)
        return Goal(goal).rotation;
    const Transform* bone = GoalBone(goal);
    return bone ? bone->rotation() : Quaternion::Identity();
}
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const {
    return Goal(goal).positionWeight;
}
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const {
    return Goal(goal).rotationWeight;
}

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight,
                               float clampWeight) {
    m_lookAt = LookAtWeights{weight, bodyWeight, headWeight, eyesWeight, clampWeight};
}

// The position stays from frame to frame while the weight is cleared by each IK pass, so a
// receiver has to set the weight every time it wants the look-at solved.
void Animator::SetLookAtPosition(Vector3 worldPosition) {
    m_lookAtPosition = worldPosition;
}

}  // namespace platform
