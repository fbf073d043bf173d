#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/ActiveList.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/EventLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneBuilder.h"
#include "platform/core/Subsystem.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Random.h"

namespace platform {

class SceneBuild;

struct EngineOptions {
    std::filesystem::path assetDir = "assets";  // holds scenes/, templates/, data/, config/
    // Scene loaded when another scene's data cannot be used; empty = ask to quit with status 1.
    std::string fallbackScene;
    // Wall-clock time an asynchronous load may spend building objects each frame, in seconds
    // [Limit: > 0]. At least one root object is built per frame whatever the budget.
    double asyncLoadBudget = 0.004;
    // When > 0, an asynchronous load builds exactly this many root objects a frame instead of
    // working to the time budget: runs with a fixed frame step (headless, tests) use it so the
    // frame a scene appears on never depends on the machine. [Limit: >= 0]
    int asyncObjectsPerFrame = 0;
    uint32_t seed = 1;  // seeds random(): the same seed gives the same run
};

// The engine: owns the scenes and their objects, the clock, the routines, the type registry,
// the logs and the subsystems, and runs the frame.
//
// A frame (Step):
//   1. subsystems OnFrameBegin
//   2. Start of every enabled component that has not started yet
//   3. fixed steps (0..n, from accumulated game time): FixedUpdate, subsystems OnFixedStep
//      (physics and its trigger/contact callbacks), routines waiting for NextFixedStep
//   4. Update
//   5. routines waiting on time, a frame or a condition; delayed calls (Invoke)
//   6. subsystems OnAfterUpdate (tweens), OnAnimate
//   7. LateUpdate
//   8. subsystems OnRender
//   9. routines waiting for EndOfFrame; subsystems OnFrameEnd
//  10. deferred and due destroys
//  11. a pending scene load (and the destroys its wake-up asked for)
//
// The passes call only the behaviours that are enabled, active, started and that override the
// pass (see Behaviour); Start runs for behaviours that became enabled and active since the last
// frame, and for those a Start enables in the same pass. Services find their work in the
// per-kind lists of Active<T>(), never by walking the scene: a frame's cost follows what is
// active. Destroying n objects costs O(n) (plus one pass over the roots of a touched scene).
//
// Awake and OnEnable run when an object becomes active in the hierarchy: at scene load, when
// a component is added to an active object, or on later activation. Objects and components
// created during a frame get Start before their first Update, on the next frame.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- services ---------------------------------------------------------------------------
    const Time& time() const { return m_time; }
    // Sets the global time scale [Limit: >= 0] and records it in the event log.
    void SetTimeScale(float scale);
    Log& log() { return m_log; }
    EventLog& events() { return m_events; }
    TypeRegistry& types() { return m_types; }
    const TypeRegistry& types() const { return m_types; }
    LayerTable& layers() { return m_layers; }
    RoutineScheduler& routines() { return m_routines; }
    const EngineOptions& options() const { return m_options; }
    // The one source of random draws for game code, seeded from the options.
    Random& random() { return m_random; }
    // What turns scene files and templates into objects (the data layer's). Until one is
    // installed, every scene load and Instantiate fails with a message.
    void SetSceneBuilder(std::unique_ptr<SceneBuilder> builder) {
        m_sceneBuilder = std::move(builder);
    }

    template <class T>
    T* GetSubsystem() const {
        for (const auto& s : m_subsystems) {
            if (auto* t = dynamic_cast<T*>(s.get()))
                return t;
        }
        return nullptr;
    }
    template <class T, class... Args>
    T& AddSubsystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        m_subsystems.push_back(std::move(s));
        return ref;
    }

    // --- objects ----------------------------------------------------------------------------
    // A new active object in the active scene (or under `parent`), awake at once.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Destroys a game object (with its children) or a component at the end of the frame, or
    // after `delay` seconds of game time. Destroying an already doomed object does nothing.
    void Destroy(Object* object, float delay = 0);
    // Destroys at once, running OnDisable and OnDestroy. Not for use while the object is being
    // iterated; prefer Destroy.
    void DestroyImmediate(Object* object);
    // Moves the root of `object` into the keep-alive scene, which no scene load replaces.
    void DontDestroyOnLoad(GameObject& object);
    // Creates an object from the template assets/templates/<name>.json, awake at once.
    // Returns nullptr (after logging why) when the template is missing or bad.
    GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr);
    GameObject* Instantiate(std::string_view templateName, Vector3 position, Quaternion rotation);
    // The parsed template file at `label` ("templates/<name>.json"), read once and kept;
    // throws DataError when it is missing or not JSON (a failed read is tried again next time).
    const nlohmann::json& TemplateDocument(const std::string& label);

    // The components of kind T that are enabled and active in a loaded scene, kept current as
    // they join and leave (see ActiveList.h). Services walk this each frame instead of
    // searching the scene. The first call for a kind walks the loaded scenes once.
    template <class T>
    const ActiveList<T>& Active() const;

    // The first enabled component of type T on an object active in a loaded scene. For
    // component classes this reads Active<T>() (cost follows the active ones); interfaces and
    // includeInactive walk every object of the loaded scenes.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        if constexpr (std::is_base_of_v<Component, T>) {
            if (!includeInactive)
                return Active<T>().first();
        }
        T* found = nullptr;
        ForEachFindable(includeInactive, [&found](Component& c) {
            if (found == nullptr)
                found = dynamic_cast<T*>(&c);
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> result;
        if constexpr (std::is_base_of_v<Component, T>) {
            if (!includeInactive) {
                for (T* t : Active<T>())
                    result.push_back(t);
                return result;
            }
        }
        ForEachFindable(includeInactive, [&result](Component& c) {
            if (auto* t = dynamic_cast<T*>(&c))
                result.push_back(t);
        });
        return result;
    }
    // An active object by name, or by path from a root ("Canvas/MainMenu/PlayButton"); paths
    // go through inactive objects only when includeInactive.
    GameObject* Find(std::string_view nameOrPath, bool includeInactive = false) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // Every object of every loaded scene, roots first then their subtrees, scene by scene.
    std::vector<GameObject*> AllObjects() const;

    // --- scenes -----------------------------------------------------------------------------
    void SetBuildList(std::vector<std::string> scenes) { m_buildList = std::move(scenes); }
    const std::vector<std::string>& buildList() const { return m_buildList; }
    int BuildIndexOf(std::string_view scene) const;
    // Replaces the active scene with scenes/<name>.json at the end of this frame. Returns false
    // (and logs) when the name is not in the build list.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    // Builds the scene over the next frames; it replaces the active one when built.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // Builds and activates a scene at once from JSON text; for tests and tools. Returns false
    // and logs on bad data.
    bool LoadSceneFromJson(std::string_view json, std::string_view label = "<memory>");
    Scene* activeScene() const { return m_activeScene; }
    Scene& keepAliveScene() { return *m_keepAlive; }
    // An empty active scene, for tests and for programs that build their scene in code.
    Scene& CreateEmptyScene(std::string name);

    // --- the frame --------------------------------------------------------------------------
    // Runs one frame of `unscaledDelta` seconds [Limit: >= 0].
    void Step(double unscaledDelta);
    // Asks the program to stop after this frame.
    void Quit(int exitCode = 0) { m_quitCode = exitCode; }
    std::optional<int> quitRequested() const { return m_quitCode; }

private:
    // The lifecycle implementation: objects, components and the scene loader call these.
    friend class GameObject;
    friend class Component;
    friend class Behaviour;
    friend class Transform;
    friend class SceneBuild;

    void RegisterComponent(Component& component);
    void ActivationChanged(GameObject& object);  // runs wake/enable/disable for its subtree
    void ComponentEnabledChanged(Component& component);
    void EnterComponent(Component& component);  // Awake (once) then OnEnable if enabled
    GameObject& CreateObjectIn(Scene& scene, std::string name, Transform* parent);
    void MoveRootToScene(GameObject& root, Scene* scene);
    bool IsBuilding() const { return m_buildDepth > 0; }
    struct BuildGuard {
        Engine& engine;
        explicit BuildGuard(Engine& e) : engine(e) { ++engine.m_buildDepth; }
        ~BuildGuard() { --engine.m_buildDepth; }
    };
    // Wakes every object of a freshly built tree (used after building from data).
    void ActivateTree(GameObject& root);
    void ScheduleInvoke(Component& owner, std::string method, float delay, float repeat);
    void CancelInvokes(Component& owner, std::string_view method = {});
    bool HasInvoke(const Component& owner, std::string_view method) const;
    // A behaviour found not to override `pass` leaves that pass's list.
    void LeavePass(Behaviour& behaviour, FramePass pass);

    struct PendingDestroy {
        std::shared_ptr<const ObjectAnchor> anchor;
        int64_t dueTicks;
    };
    struct DelayedCall {
        std::shared_ptr<const ObjectAnchor> owner;
        Component* component;
        std::string method;
        int64_t dueTicks;
        int64_t repeatTicks;
        int64_t issuedFrame;
        bool spent;  // made (a one-shot) or cancelled; dropped after the next pass
    };
    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> operation;  // null for a plain LoadScene
        std::unique_ptr<SceneBuilder::Job> build;
        std::unique_ptr<Scene> scene;
    };

    bool IsFindable(const Component& c, bool includeInactive) const;
    // Calls fn(Component&) for every findable component of the loaded scenes, in tree order.
    template <class Fn>
    void ForEachFindable(bool includeInactive, Fn&& fn) const {
        for (GameObject* o : AllObjects()) {
            for (const auto& c : o->components()) {
                if (IsFindable(*c, includeInactive))
                    fn(*c);
            }
        }
    }
    ActiveListBase& AddActiveList(std::type_index kind, std::unique_ptr<ActiveListBase> list) const;
    const std::vector<ActiveListBase*>& ListsFor(const Component& component) const;
    // The per-kind lists follow the enabled and active flags (what isActiveAndEnabled says);
    // the frame passes and pending starts follow OnEnable and OnDisable.
    void JoinKinds(Component& component);
    void LeaveKinds(Component& component);
    void JoinPasses(Component& component);
    bool IsPassList(const ComponentList* list) const;
    void LeavePasses(Component& component);
    GameObject* BuildTemplate(std::string_view templateName, Transform* parent);
    void AdvanceClock(double unscaledDelta);
    void RunStarts();
    void RunFixedSteps();
    template <class Fn>
    void RunPass(FramePass pass, Fn&& fn);
    void RunDelayedCalls();
    void SpendCall(DelayedCall& call);
    void ProcessDestroys();
    void ProcessSceneLoad();
    bool StepBuild(PendingLoad& load, bool all);
    // One frame's share of an asynchronous build: to the time budget, or a fixed count.
    bool StepBuildThisFrame(SceneBuilder::Job& build);
    void ActivateLoadedScene(PendingLoad& load);
    void FailLoad(PendingLoad& load, const std::string& message);
    void DestroyNow(GameObject& object);
    void DestroyRootsOf(Scene& scene);
    // Destroys the objects (with their subtrees) in one batch: callbacks first, then one unlink
    // per parent and scene touched, then the memory. O(objects destroyed + their siblings).
    void DestroyObjects(std::span<GameObject* const> roots);
    void DestroyComponentNow(Component& component);
    void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) const;
    void CollectDying(GameObject& root, std::vector<GameObject*>& out);
    void ForgetLists(Component& component);
    void LeaveComponent(Component& component, bool destroying);
    void Compact();
    void RefreshHierarchy(GameObject& object, bool parentActive);
    Scene* SceneByPointer(const Scene* scene) const;
    const SceneBuilder& Builder(const std::string& label) const;

    EngineOptions m_options;
    Time m_time;
    Log m_log;
    EventLog m_events{m_time};
    TypeRegistry m_types;
    LayerTable m_layers;
    RoutineScheduler m_routines{m_time, m_log};
    Random m_random{m_options.seed};
    std::vector<std::unique_ptr<Subsystem>> m_subsystems;
    std::unique_ptr<SceneBuilder> m_sceneBuilder;

    std::vector<std::unique_ptr<Scene>> m_scenes;  // [0] is the keep-alive scene
    Scene* m_keepAlive = nullptr;
    Scene* m_activeScene = nullptr;
    std::vector<std::string> m_buildList;
    std::unique_ptr<PendingLoad> m_pendingLoad;
    std::unordered_map<std::string, nlohmann::json> m_templates;  // by label

    std::vector<std::unique_ptr<GameObject>> m_objects;  // by GameObject::m_slot; gaps are null
    size_t m_objectGaps = 0;
    // Enabled-and-active behaviours that override each pass, and those not yet started.
    ComponentList m_passes[kFramePassCount];
    ComponentList m_pendingStarts;
    int m_walking = 0;  // passes under way; lists are not compacted meanwhile
    // Per-kind lists of what is active, by kind; and, by a component's dynamic type, the lists
    // it belongs in (worked out on the type's first join). Filled on demand, hence mutable.
    mutable std::unordered_map<std::type_index, std::unique_ptr<ActiveListBase>> m_activeLists;
    mutable std::unordered_map<std::type_index, std::vector<ActiveListBase*>> m_listsByType;
    std::vector<PendingDestroy> m_destroys;
    std::vector<DelayedCall> m_delayedCalls;
    bool m_needsCompact = false;
    int m_buildDepth = 0;
    int64_t m_fixedAccumulator = 0;
    std::optional<int> m_quitCode;
};

template <class T>
const ActiveList<T>& Engine::Active() const {
    const std::type_index kind(typeid(T));
    if (auto it = m_activeLists.find(kind); it != m_activeLists.end())
        return static_cast<const ActiveList<T>&>(*it->second);
    return static_cast<const ActiveList<T>&>(
        AddActiveList(kind, std::make_unique<ActiveList<T>>()));
}

}  // namespace platform
