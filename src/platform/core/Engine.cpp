#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/core/DataError.h"
#include "platform/core/Ref.h"

namespace platform {

namespace {
int64_t SecondsToTicks(double seconds) {
    return static_cast<int64_t>(std::llround(seconds * 1e6));
}
}  // namespace

Engine::Engine(EngineOptions options) : m_options(std::move(options)) {
    auto keepAlive = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    keepAlive->m_loaded = true;
    m_keepAlive = keepAlive.get();
    m_scenes.push_back(std::move(keepAlive));
}

Engine::~Engine() {
    // Tear down in reverse: the active scene, then the keep-alive scene, each object running
    // OnDisable and OnDestroy as on a normal unload.
    m_pendingLoad.reset();
    for (auto it = m_scenes.rbegin(); it != m_scenes.rend(); ++it) {
        Scene& scene = **it;
        for (size_t i = 0; i < m_subsystems.size(); ++i)
            m_subsystems[i]->OnSceneUnloading(scene);
        const std::vector<Transform*> roots = scene.m_roots;
        for (Transform* root : roots)
            DestroyNow(root->gameObject());
    }
    m_objects.clear();
    m_subsystems.clear();
}

// --- time -------------------------------------------------------------------------------------

void Engine::SetTimeScale(float scale) {
    scale = std::max(0.0f, scale);
    if (scale == m_time.timeScale)
        return;
    m_time.timeScale = scale;
    m_events.Emit({{"ev", "timescale"}, {"value", scale}});
}

void Engine::AdvanceClock(double unscaledDelta) {
    unscaledDelta = std::max(0.0, unscaledDelta);
    const int64_t unscaledTicks = SecondsToTicks(unscaledDelta);
    const double gameDelta =
        std::min<double>(unscaledDelta, m_time.maximumDeltaTime) * m_time.timeScale;
    const int64_t gameTicks = SecondsToTicks(gameDelta);
    m_time.unscaledTicks += unscaledTicks;
    m_time.timeTicks += gameTicks;
    m_time.unscaledDeltaTime = static_cast<float>(unscaledDelta);
    m_time.deltaTime = static_cast<float>(gameTicks / 1e6);
    m_time.unscaledTime = m_time.unscaledTicks / 1e6;
    m_time.time = m_time.timeTicks / 1e6;
    m_fixedAccumulator += gameTicks;
}

// --- objects ----------------------------------------------------------------------------------

GameObject& Engine::CreateObjectIn(Scene& scene, std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, &scene, std::move(name));
    GameObject& ref = *object;
    m_objects.push_back(std::move(object));
    RegisterComponent(ref.transform());
    if (parent != nullptr) {
        ref.m_scene = parent->gameObject().scene();
        ref.transform().m_parent = parent;
        parent->m_children.push_back(&ref.transform());
    } else {
        scene.m_roots.push_back(&ref.transform());
    }
    if (!IsBuilding())
        RefreshHierarchy(ref, parent ? parent->gameObject().activeInHierarchy() : scene.m_loaded);
    return ref;
}

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
    Scene* scene = m_activeScene != nullptr ? m_activeScene : m_keepAlive;
    return CreateObjectIn(*scene, std::move(name), parent);
}

void Engine::RegisterComponent(Component& component) {
    m_components.push_back(&component);
    // Only behaviours take part in the frame; plain components (transforms, layout) never do.
    if (dynamic_cast<Behaviour*>(&component) != nullptr) {
        m_behaviours.push_back(&component);
        m_pendingStarts.push_back(&component);
    }
}

void Engine::ForgetComponents(const std::unordered_set<const Component*>& dead) {
    // Slots are cleared, not erased, so a pass walking a list by index stays valid.
    for (std::vector<Component*>* list : {&m_components, &m_behaviours, &m_pendingStarts}) {
        for (Component*& c : *list) {
            if (c != nullptr && dead.count(c) != 0)
                c = nullptr;
        }
    }
    m_needsCompact = true;
}

void Engine::MoveRootToScene(GameObject& root, Scene* scene) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* o : subtree)
        o->m_scene = scene;
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    Transform& root = object.transform().root();
    Scene* from = root.gameObject().scene();
    if (from == m_keepAlive)
        return;
    if (from != nullptr) {
        auto& roots = from->m_roots;
        roots.erase(std::remove(roots.begin(), roots.end(), &root), roots.end());
    }
    m_keepAlive->m_roots.push_back(&root);
    MoveRootToScene(root.gameObject(), m_keepAlive);
}

void Engine::Destroy(Object* object, float delay) {
    if (object == nullptr)
        return;
    if (delay > 0) {
        m_destroys.push_back(
            PendingDestroy{object->anchor(), m_time.timeTicks + SecondsToTicks(delay)});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->m_destroyPending)
            return;
        go->m_destroyPending = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->m_destroyPending || dynamic_cast<Transform*>(c) != nullptr)
            return;
        c->m_destroyPending = true;
    }
    m_destroys.push_back(PendingDestroy{object->anchor(), m_time.timeTicks});
}

void Engine::DestroyImmediate(Object* object) {
    if (object == nullptr)
        return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c) == nullptr)
            DestroyComponentNow(*c);
    }
}

void Engine::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children())
        CollectSubtree(child->gameObject(), out);
}

void Engine::LeaveComponent(Component& component, bool destroying) {
    if (component.m_enabledNotified) {
        component.m_enabledNotified = false;
        component.OnDisable();
    }
    if (destroying && component.m_awoken)
        component.OnDestroy();
    m_routines.StopAllOwnedBy(component);
    if (destroying)
        CancelInvokes(component);
}

void Engine::DestroyNow(GameObject& object) {
    if (object.anchor()->object == nullptr)
        return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    std::vector<Ref<GameObject>> doomed(subtree.begin(), subtree.end());
    for (const Ref<GameObject>& o : doomed) {
        if (!o)
            continue;
        o->m_destroyPending = true;
        for (size_t i = 0; i < o->m_components.size(); ++i)
            LeaveComponent(*o->m_components[i], true);
    }
    if (!doomed.front())
        return;
    Transform& t = object.transform();
    if (t.m_parent != nullptr) {
        t.m_parent->DetachChild(&t);
        t.m_parent = nullptr;
    } else if (Scene* scene = object.scene()) {
        auto& roots = scene->m_roots;
        roots.erase(std::remove(roots.begin(), roots.end(), &t), roots.end());
    }
    std::unordered_set<const Component*> dead;
    std::unordered_set<const GameObject*> deadObjects;
    for (const Ref<GameObject>& o : doomed) {
        if (!o)
            continue;
        deadObjects.insert(o.get());
        for (const auto& c : o->m_components)
            dead.insert(c.get());
    }
    ForgetComponents(dead);
    // Release children before parents so no destructor sees a half-destroyed parent.
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
        if (*it && deadObjects.count(it->get()) != 0)
            it->reset();
    }
}

void Engine::DestroyComponentNow(Component& component) {
    GameObject& owner = component.gameObject();
    LeaveComponent(component, true);
    ForgetComponents({&component});
    auto& list = owner.m_components;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const auto& p) { return p.get() == &component; }),
               list.end());
    m_needsCompact = true;
}

void Engine::ProcessDestroys() {
    if (m_destroys.empty())
        return;
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (PendingDestroy& d : m_destroys) {
        if (d.anchor->object == nullptr)
            continue;
        (d.dueTicks <= m_time.timeTicks ? due : later).push_back(std::move(d));
    }
    m_destroys = std::move(later);
    for (const PendingDestroy& d : due) {
        if (Object* object = d.anchor->object)
            DestroyImmediate(object);
    }
}

void Engine::Compact() {
    if (!m_needsCompact)
        return;
    for (std::vector<Component*>* list : {&m_components, &m_behaviours, &m_pendingStarts}) {
        list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
    }
    m_objects.erase(std::remove(m_objects.begin(), m_objects.end(), nullptr), m_objects.end());
    m_needsCompact = false;
}

// --- activation -------------------------------------------------------------------------------

void Engine::EnterComponent(Component& component) {
    GameObject& object = component.gameObject();
    if (!component.m_awoken) {
        component.m_awoken = true;
        component.Awake();
    }
    if (object.m_activeInHierarchy && component.IsEnabledSelf() && !component.m_enabledNotified &&
        !component.m_destroyPending) {
        component.m_enabledNotified = true;
        component.OnEnable();
    }
}

void Engine::RefreshHierarchy(GameObject& object, bool parentActive) {
    const bool active = parentActive && object.m_activeSelf;
    if (active != object.m_activeInHierarchy) {
        object.m_activeInHierarchy = active;
        Ref<GameObject> self(&object);
        // By index: a wake-up may add components to this object.
        for (size_t i = 0; i < object.m_components.size(); ++i) {
            Component& c = *object.m_components[i];
            if (active) {
                if (object.m_activeInHierarchy)
                    EnterComponent(c);
            } else {
                LeaveComponent(c, false);
            }
            if (!self)
                return;
        }
    }
    // A copy: a callback may re-parent children.
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) {
        if (child->m_parent == &object.transform())
            RefreshHierarchy(child->gameObject(), object.m_activeInHierarchy);
    }
}

void Engine::ActivationChanged(GameObject& object) {
    if (IsBuilding())
        return;
    Transform* parent = object.transform().parent();
    const bool parentActive = parent ? parent->gameObject().activeInHierarchy()
                                     : (object.scene() != nullptr && object.scene()->m_loaded);
    RefreshHierarchy(object, parentActive);
}

void Engine::ActivateTree(GameObject& root) {
    ActivationChanged(root);
}

void Engine::ComponentEnabledChanged(Component& component) {
    if (IsBuilding() || !component.gameObject().activeInHierarchy())
        return;
    if (component.IsEnabledSelf()) {
        EnterComponent(component);
    } else if (component.m_enabledNotified) {
        component.m_enabledNotified = false;
        component.OnDisable();
    }
}

// --- lookup -----------------------------------------------------------------------------------

bool Engine::IsFindable(const Component& c, bool includeInactive) const {
    const GameObject& o = c.gameObject();
    if (o.m_destroyPending || c.m_destroyPending || o.scene() == nullptr || !o.scene()->m_loaded)
        return false;
    return includeInactive || c.isActiveAndEnabled();
}

std::vector<GameObject*> Engine::AllObjects() const {
    std::vector<GameObject*> result;
    for (const auto& scene : m_scenes) {
        if (!scene->m_loaded)
            continue;
        for (Transform* root : scene->m_roots) {
            const_cast<Engine*>(this)->CollectSubtree(root->gameObject(), result);
        }
    }
    return result;
}

GameObject* Engine::Find(std::string_view nameOrPath, bool includeInactive) const {
    const size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view rootName = nameOrPath.substr(0, slash);
        for (const auto& scene : m_scenes) {
            if (!scene->m_loaded)
                continue;
            for (Transform* root : scene->m_roots) {
                if (root->gameObject().name() != rootName)
                    continue;
                Transform* t = root->Find(nameOrPath.substr(slash + 1));
                if (t == nullptr)
                    continue;
                if (includeInactive || t->gameObject().activeInHierarchy())
                    return &t->gameObject();
            }
        }
        return nullptr;
    }
    for (GameObject* o : AllObjects()) {
        if (o->name() == nameOrPath && !o->m_destroyPending &&
            (includeInactive || o->activeInHierarchy()))
            return o;
    }
    return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    for (GameObject* o : AllObjects()) {
        if (o->CompareTag(tag) && o->activeInHierarchy() && !o->m_destroyPending)
            return o;
    }
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> result;
    for (GameObject* o : AllObjects()) {
        if (o->CompareTag(tag) && o->activeInHierarchy() && !o->m_destroyPending)
            result.push_back(o);
    }
    return result;
}

// --- templates --------------------------------------------------------------------------------

GameObject* Engine::BuildTemplate(std::string_view templateName, Transform* parent) {
    Scene* scene =
        parent ? parent->gameObject().scene() : (m_activeScene ? m_activeScene : m_keepAlive);
    const std::string name(templateName);
    const std::string label = "templates/" + name + ".json";
    std::unique_ptr<SceneBuilder::Job> build;
    try {
        build = Builder(label).Begin(*this, *scene, label,
                                     nlohmann::json::object({{"template", name}}), true, parent);
        build->Step(1);
    } catch (const DataError& e) {
        m_log.Error(e.what());
        if (build)
            build->Abandon();
        return nullptr;
    }
    return build->roots().front();
}

const nlohmann::json& Engine::TemplateDocument(const std::string& label) {
    // Templates are instantiated at run time (shots, effects): read each file only once.
    if (auto it = m_templates.find(label); it != m_templates.end())
        return it->second;
    nlohmann::json doc = Builder(label).ReadJsonFile(m_options.assetDir / label, label);
    return m_templates.emplace(label, std::move(doc)).first->second;
}

GameObject* Engine::Instantiate(std::string_view templateName, Transform* parent) {
    GameObject* root = BuildTemplate(templateName, parent);
    if (root != nullptr)
        ActivateTree(*root);
    return root;
}

GameObject* Engine::Instantiate(std::string_view templateName, Vector3 position,
                                Quaternion rotation) {
    GameObject* root = BuildTemplate(templateName, nullptr);
    if (root == nullptr)
        return nullptr;
    // Placed before it wakes, so Awake sees where it is.
    root->transform().SetPositionAndRotation(position, rotation);
    ActivateTree(*root);
    return root;
}

// --- delayed calls ----------------------------------------------------------------------------

void Engine::ScheduleInvoke(Component& owner, std::string method, float delay, float repeat) {
    m_delayedCalls.push_back(DelayedCall{owner.anchor(), &owner, std::move(method),
                                         m_time.timeTicks + SecondsToTicks(std::max(0.0f, delay)),
                                         repeat > 0 ? SecondsToTicks(repeat) : 0,
                                         m_time.frameCount});
}

void Engine::CancelInvokes(const Component& owner, std::string_view method) {
    std::erase_if(m_delayedCalls, [&](const DelayedCall& call) {
        return call.component == &owner && (method.empty() || call.method == method);
    });
}

bool Engine::HasInvoke(const Component& owner, std::string_view method) const {
    return std::any_of(m_delayedCalls.begin(), m_delayedCalls.end(), [&](const DelayedCall& call) {
        return call.component == &owner && call.owner->object != nullptr && call.method == method;
    });
}

void Engine::RunDelayedCalls() {
    const size_t count = m_delayedCalls.size();
    for (size_t i = 0; i < count && i < m_delayedCalls.size(); ++i) {
        DelayedCall& call = m_delayedCalls[i];
        if (call.owner->object == nullptr || call.dueTicks > m_time.timeTicks ||
            call.issuedFrame >= m_time.frameCount) {
            continue;
        }
        Component* component = call.component;
        const std::string method = call.method;
        if (call.repeatTicks > 0) {
            call.dueTicks += call.repeatTicks;
        } else {
            call.owner.reset();  // spent; removed below
        }
        // A delayed call on an object that is inactive is still made, as the engine's own does.
        if (!m_types.Call(*component, method)) {
            m_log.Warning("Invoke: " + component->gameObject().name() + " has no operation \"" +
                          method + "\"");
        }
    }
    std::erase_if(m_delayedCalls, [](const DelayedCall& call) {
        return !call.owner || call.owner->object == nullptr;
    });
}

// --- scenes -----------------------------------------------------------------------------------

int Engine::BuildIndexOf(std::string_view scene) const {
    for (size_t i = 0; i < m_buildList.size(); ++i) {
        if (m_buildList[i] == scene)
            return static_cast<int>(i);
    }
    return -1;
}

bool Engine::LoadScene(std::string_view name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        m_log.Error("scene \"" + std::string(name) + "\" is not in the build list");
        return false;
    }
    auto load = std::make_unique<PendingLoad>();
    load->name = std::string(name);
    m_pendingLoad = std::move(load);
    return true;
}

bool Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(m_buildList.size())) {
        m_log.Error("no scene with build index " + std::to_string(buildIndex));
        return false;
    }
    return LoadScene(m_buildList[static_cast<size_t>(buildIndex)]);
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string_view name) {
    auto operation = std::make_shared<AsyncOperation>();
    if (BuildIndexOf(name) < 0) {
        m_log.Error("scene \"" + std::string(name) + "\" is not in the build list");
        operation->m_done = true;
        operation->m_failed = true;
        return operation;
    }
    auto load = std::make_unique<PendingLoad>();
    load->name = std::string(name);
    load->operation = operation;
    m_pendingLoad = std::move(load);
    return operation;
}

Scene& Engine::CreateEmptyScene(std::string name) {
    if (m_activeScene != nullptr) {
        PendingLoad none;
        auto scene = std::make_unique<Scene>(std::move(name), -1);
        none.scene = std::move(scene);
        ActivateLoadedScene(none);
    } else {
        auto scene = std::make_unique<Scene>(std::move(name), -1);
        scene->m_loaded = true;
        m_activeScene = scene.get();
        m_scenes.push_back(std::move(scene));
    }
    return *m_activeScene;
}

bool Engine::LoadSceneFromJson(std::string_view json, std::string_view label) {
    PendingLoad load;
    load.name = std::string(label);
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(json);
    } catch (const nlohmann::json::parse_error& e) {
        m_log.Error(std::string(label) + ": not valid JSON (" + e.what() + ")");
        return false;
    }
    load.scene = std::make_unique<Scene>(
        doc.is_object() ? doc.value("name", std::string(label)) : std::string(label), -1);
    try {
        load.build =
            Builder(load.name).Begin(*this, *load.scene, std::string(label), std::move(doc), false);
        load.build->Step(1 << 30);
    } catch (const DataError& e) {
        m_log.Error(e.what());
        if (load.build)
            load.build->Abandon();
        return false;
    }
    ActivateLoadedScene(load);
    ProcessDestroys();
    return true;
}

bool Engine::StepBuild(PendingLoad& load, bool all) {
    try {
        if (!load.build) {
            load.scene = std::make_unique<Scene>(load.name, BuildIndexOf(load.name));
            const std::string label = "scenes/" + load.name + ".json";
            nlohmann::json doc = Builder(label).ReadJsonFile(m_options.assetDir / label, label);
            load.build = Builder(label).Begin(*this, *load.scene, label, std::move(doc), false);
            if (!all)
                return false;  // reading and parsing is this frame's work
        }
        const bool done =
            load.build->Step(all ? (1 << 30) : std::max(1, m_options.asyncObjectsPerFrame));
        if (load.operation)
            load.operation->m_progress = 0.9f * load.build->progress();
        return done;
    } catch (const DataError& e) {
        FailLoad(load, e.what());
        return false;
    }
}

void Engine::FailLoad(PendingLoad& load, const std::string& message) {
    m_log.Error(message);
    if (load.build)
        load.build->Abandon();
    if (load.operation) {
        load.operation->m_done = true;
        load.operation->m_failed = true;
    }
    const std::string failed = load.name;
    m_pendingLoad.reset();
    // An unusable scene sends the player back to the fallback scene, or ends the program.
    if (!m_options.fallbackScene.empty() && failed != m_options.fallbackScene &&
        BuildIndexOf(m_options.fallbackScene) >= 0) {
        m_log.Warning("loading \"" + m_options.fallbackScene + "\" instead of \"" + failed + "\"");
        LoadScene(m_options.fallbackScene);
    } else {
        Quit(1);
    }
}

void Engine::ActivateLoadedScene(PendingLoad& load) {
    if (m_activeScene != nullptr) {
        Scene* old = m_activeScene;
        for (size_t i = 0; i < m_subsystems.size(); ++i)
            m_subsystems[i]->OnSceneUnloading(*old);
        const std::vector<Transform*> roots = old->m_roots;
        for (Transform* root : roots)
            DestroyNow(root->gameObject());
        // Objects that were waiting on a timer to be destroyed went with their scene.
        std::erase_if(m_scenes, [old](const auto& s) { return s.get() == old; });
        m_activeScene = nullptr;
        Compact();
    }
    Scene* scene = load.scene.get();
    scene->m_loaded = true;
    m_scenes.push_back(std::move(load.scene));
    m_activeScene = scene;
    m_events.Emit({{"ev", "scene"}, {"name", scene->name()}});
    const std::vector<Transform*> roots = scene->m_roots;
    for (Transform* root : roots) {
        if (root->m_parent == nullptr && root->anchor()->object != nullptr)
            ActivateTree(root->gameObject());
    }
    for (size_t i = 0; i < m_subsystems.size(); ++i)
        m_subsystems[i]->OnSceneActivated(*scene);
    if (load.operation) {
        load.operation->m_progress = 1;
        load.operation->m_done = true;
    }
}

void Engine::ProcessSceneLoad() {
    if (!m_pendingLoad)
        return;
    PendingLoad& load = *m_pendingLoad;
    const bool async = static_cast<bool>(load.operation);
    if (!StepBuild(load, !async))
        return;  // still building, or failed
    if (async && !load.operation->allowSceneActivation)
        return;
    std::unique_ptr<PendingLoad> done = std::move(m_pendingLoad);
    ActivateLoadedScene(*done);
}

// --- the frame --------------------------------------------------------------------------------

template <class Fn>
void Engine::ForEachLiveComponent(Fn&& fn) {
    // Components added during the pass wait for the next frame.
    const size_t count = m_behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = m_behaviours[i];
        if (c == nullptr || !c->m_started || !c->isActiveAndEnabled())
            continue;
        if (!c->gameObject().scene()->m_loaded)
            continue;
        fn(*c);
    }
}

void Engine::RunStarts() {
    const size_t count = m_pendingStarts.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = m_pendingStarts[i];
        if (c == nullptr || c->m_started || !c->m_enabledNotified || !c->isActiveAndEnabled())
            continue;
        if (!c->gameObject().scene()->m_loaded)
            continue;
        c->m_started = true;
        m_pendingStarts[i] = nullptr;
        m_needsCompact = true;
        c->Start();
    }
}

void Engine::RunFixedSteps() {
    const int64_t step = std::max<int64_t>(1, SecondsToTicks(m_time.fixedDeltaTime));
    const int64_t frameTicks = m_time.timeTicks;
    const float frameDelta = m_time.deltaTime;
    // The accumulator may hold more than a frame's worth after a long frame; cap the catch-up.
    const int maxSteps =
        std::max(1, static_cast<int>(std::ceil(m_time.maximumDeltaTime / m_time.fixedDeltaTime)));
    int steps = 0;
    while (m_fixedAccumulator >= step && steps < maxSteps) {
        m_fixedAccumulator -= step;
        ++steps;
        m_time.inFixedTimeStep = true;
        m_time.deltaTime = m_time.fixedDeltaTime;
        m_time.fixedTime += m_time.fixedDeltaTime;
        m_time.time = m_time.fixedTime;
        ForEachLiveComponent([](Component& c) { c.FixedUpdate(); });
        for (size_t i = 0; i < m_subsystems.size(); ++i)
            m_subsystems[i]->OnFixedStep(m_time.fixedDeltaTime);
        m_routines.OnFixedStepDone();
        m_routines.Resume(RoutineScheduler::Phase::FixedStep);
    }
    if (steps == maxSteps)
        m_fixedAccumulator = std::min(m_fixedAccumulator, step);
    m_time.inFixedTimeStep = false;
    m_time.deltaTime = frameDelta;
    m_time.time = frameTicks / 1e6;
}

void Engine::Step(double unscaledDelta) {
    ++m_time.frameCount;
    AdvanceClock(unscaledDelta);
    for (size_t i = 0; i < m_subsystems.size(); ++i)
        m_subsystems[i]->OnFrameBegin();
    RunStarts();
    RunFixedSteps();
    ForEachLiveComponent([](Component& c) { c.Update(); });
    m_routines.Resume(RoutineScheduler::Phase::Time);
    RunDelayedCalls();
    for (size_t i = 0; i < m_subsystems.size(); ++i)
        m_subsystems[i]->OnAfterUpdate();
    for (size_t i = 0; i < m_subsystems.size(); ++i)
        m_subsystems[i]->OnAnimate();
    ForEachLiveComponent([](Component& c) { c.LateUpdate(); });
    for (size_t i = 0; i < m_subsystems.size(); ++i)
        m_subsystems[i]->OnRender();
    m_routines.Resume(RoutineScheduler::Phase::EndOfFrame);
    for (size_t i = 0; i < m_subsystems.size(); ++i)
        m_subsystems[i]->OnFrameEnd();
    ProcessDestroys();
    ProcessSceneLoad();
    ProcessDestroys();
    Compact();
}

const SceneBuilder& Engine::Builder(const std::string& label) const {
    if (!m_sceneBuilder)
        throw DataError(label + ": this engine cannot build scenes (no scene builder installed)");
    return *m_sceneBuilder;
}

}  // namespace platform
