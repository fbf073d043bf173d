/*
 * Runs the game frame by frame and owns its scenes, objects, delayed calls and pending scene load.
 * Step moves the clock, runs starts, fixed steps, updates, routines and delayed calls, and ends
 * with queued destroys, the scene swap and the closing of list gaps. m_objects owns the objects
 * while scenes and parents hold raw pointers to transforms, so an object is unlinked before it is
 * released. RefreshHierarchy turns changes of activity into Awake, OnEnable and OnDisable; such
 * callbacks can change lists that are being walked, hence the index loops and copies.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/Assert.h"
#include "platform/core/DataError.h"
#include "platform/core/Ref.h"

namespace platform {

namespace {
int64_t SecondsToTicks(double seconds) {
    // Ticks are whole microseconds, rounded to the nearest: 0.0166667 s gives 16667.
    return static_cast<int64_t>(std::llround(seconds * 1e6));
}
}  // namespace

Engine::Engine(EngineOptions options) : m_options(std::move(options)) {
    // Counts as loaded from the start, so objects in it can be active before any other scene
    // exists; -1 means it has no place in the build list.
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
        DestroyRootsOf(scene);
    }
    // Objects go before subsystems, so a component destructor run here still has the subsystems
    // around it.
    m_objects.clear();
    m_subsystems.clear();
}

// --- time -------------------------------------------------------------------------------------

void Engine::SetTimeScale(float scale) {
    // A negative scale counts as 0, which freezes game time while unscaled time runs on.
    scale = std::max(0.0f, scale);
    if (scale == m_time.timeScale)
        return;
    m_time.timeScale = scale;
    m_events.Emit({{"ev", "timescale"}, {"value", scale}});
}

// Moves two clocks by one frame time: the unscaled one takes all of it, the game one takes it
// capped at maximumDeltaTime and then scaled. With a cap of 0.1 and a scale of 0.5, a frame of
// 0.25 s adds 250000 unscaled ticks and 50000 game ticks.
void Engine::AdvanceClock(double unscaledDelta) {
    unscaledDelta = std::max(0.0, unscaledDelta);
    const int64_t unscaledTicks = SecondsToTicks(unscaledDelta);
    const double gameDelta =
        std::min<double>(unscaledDelta, m_time.maximumDeltaTime) * m_time.timeScale;
    const int64_t gameTicks = SecondsToTicks(gameDelta);
    m_time.unscaledTicks += unscaledTicks;
    m_time.timeTicks += gameTicks;
    m_time.unscaledDeltaTime = static_cast<float>(unscaledDelta);
    // Taken back from the rounded ticks, so it agrees with how far the game clock moved.
    m_time.deltaTime = static_cast<float>(gameTicks / 1e6);
    m_time.unscaledTime = m_time.unscaledTicks / 1e6;
    m_time.time = m_time.timeTicks / 1e6;
    // Fixed steps are paid for in game time, so a time scale of 0 adds none.
    m_fixedAccumulator += gameTicks;
}

// --- objects ----------------------------------------------------------------------------------

GameObject& Engine::CreateObjectIn(Scene& scene, std::string name, Transform* parent) {
    VANTAGE_ASSERT(parent == nullptr || !parent->gameObject().m_dying,
                   "an object created under one that is being destroyed (from its OnDestroy?)");
    auto object = std::make_unique<GameObject>(*this, &scene, std::move(name));
    GameObject& ref = *object;
    // Lets DestroyObjects empty this object's entry without a search; Compact renumbers it.
    ref.m_slot = m_objects.size();
    m_objects.push_back(std::move(object));
    RegisterComponent(ref.transform());
    if (parent != nullptr) {
        // A child takes its parent's scene, whatever scene was passed in, and is not listed among
        // the roots.
        ref.m_scene = parent->gameObject().scene();
        ref.transform().m_parent = parent;
        parent->m_children.push_back(&ref.transform());
    } else {
        scene.m_roots.push_back(&ref.transform());
    }
    // During a build nothing wakes here; ActivateTree does that once the tree is complete.
    if (!IsBuilding())
        RefreshHierarchy(ref, parent ? parent->gameObject().activeInHierarchy() : scene.m_loaded);
    return ref;
}

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
    // With no active scene, new objects land in the keep-alive scene.
    Scene* scene = m_activeScene != nullptr ? m_activeScene : m_keepAlive;
    return CreateObjectIn(*scene, std::move(name), parent);
}

void Engine::RegisterComponent(Component&) {
    // Components join the engine's lists when they become enabled and active (JoinActive); a
    // component that never does costs the frame nothing.
}

ActiveListBase& Engine::AddActiveList(std::type_index kind,
                                      std::unique_ptr<ActiveListBase> list) const {
    ActiveListBase& ref = *list;
    // The kind must not be in the map yet, or the new list would be discarded and `ref` left
    // dangling.
    m_activeLists.emplace(kind, std::move(list));
    m_listsByType.clear();  // every type's memberships are worked out again on its next join
    ForEachFindable(false, [&ref](Component& c) {
        if (ref.Accepts(c))
            ref.members().Add(c);
    });
    return ref;
}

// Works out the lists once per concrete type and caches them. The returned reference lasts until
// AddActiveList clears the cache; JoinKinds can walk it because adding a member runs no callback.
const std::vector<ActiveListBase*>& Engine::ListsFor(const Component& component) const {
    const std::type_index type(typeid(component));
    if (auto it = m_listsByType.find(type); it != m_listsByType.end())
        return it->second;
    std::vector<ActiveListBase*> lists;
    for (const auto& [kind, list] : m_activeLists) {
        if (list->Accepts(component))
            lists.push_back(list.get());
    }
    return m_listsByType.emplace(type, std::move(lists)).first->second;
}

void Engine::JoinKinds(Component& component) {
    for (ActiveListBase* list : ListsFor(component))
        list->members().Add(component);
}

void Engine::LeaveKinds(Component& component) {
    // The component knows its lists: no type lookup, and nothing to do for most components.
    for (size_t i = component.m_lists.size(); i-- > 0;) {
        // Going down keeps the walk right: Remove fills the hole with the last record, which has
        // been looked at already.
        ComponentList* list = component.m_lists[i].list;
        if (!IsPassList(list))
            list->Remove(component);
    }
}

// Tells frame lists from per-kind lists by address, since a component records both sorts in
// m_lists. The passes sit in one array, so a range test covers them.
bool Engine::IsPassList(const ComponentList* list) const {
    return list == &m_pendingStarts ||
           (list >= &m_passes[0] && list < &m_passes[0] + kFramePassCount);
}

// Enters a behaviour in each pass it has not been found to leave unused. At first that is all of
// them; the default steps take it out when they first run.
void Engine::JoinPasses(Component& component) {
    if (!component.m_isBehaviour)
        return;
    // Behaviour's constructor sets the flag tested above, so this cast needs no type test.
    auto& behaviour = static_cast<Behaviour&>(component);
    for (int p = 0; p < kFramePassCount; ++p) {
        if (behaviour.UsesPass(static_cast<FramePass>(p)))
            m_passes[p].Add(component);
    }
    // RunPass skips a member until m_started is true, so Start comes before its first frame step.
    if (!component.m_started)
        m_pendingStarts.Add(component);
}

void Engine::LeavePasses(Component& component) {
    for (size_t i = component.m_lists.size(); i-- > 0;) {
        ComponentList* list = component.m_lists[i].list;
        if (IsPassList(list))
            list->Remove(component);
    }
}

// Reached from inside a running pass; Remove only empties the slot, so that walk carries on
// undisturbed.
void Engine::LeavePass(Behaviour& behaviour, FramePass pass) {
    m_passes[static_cast<int>(pass)].Remove(behaviour);
}

// Must come before a component is freed, or the lists would keep a dangling pointer. Each Remove
// drops one record, which ends the loop.
void Engine::ForgetLists(Component& component) {
    while (!component.m_lists.empty())
        component.m_lists.back().list->Remove(component);
}

void Engine::MoveRootToScene(GameObject& root, Scene* scene) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* o : subtree)
        o->m_scene = scene;
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    // The whole tree moves, whichever object in it was passed, because a scene lists only the tops
    // of its trees.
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

// Queues the target for ProcessDestroys. Without a delay it is marked as pending at once, so a
// second such call does nothing; with a delay it stays unmarked and lives on as normal until its
// time comes.
void Engine::Destroy(Object* object, float delay) {
    if (object == nullptr)
        return;
    if (delay > 0) {
        // The anchor is kept instead of the pointer, because its object field can be checked for
        // null if the target goes earlier.
        m_destroys.push_back(
            PendingDestroy{object->anchor(), m_time.timeTicks + SecondsToTicks(delay)});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->m_destroyPending)
            return;
        go->m_destroyPending = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        // A transform is refused here and in DestroyImmediate: it goes only with its game object.
        if (c->m_destroyPending || dynamic_cast<Transform*>(c) != nullptr)
            return;
        c->m_destroyPending = true;
    }
    m_destroys.push_back(PendingDestroy{object->anchor(), m_time.timeTicks});
}

// Runs the callbacks and frees the target before returning, so the caller's pointer is then dead.
// An object in a batch already under way is left to that batch.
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

void Engine::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) const {
    out.push_back(&root);
    for (Transform* child : root.transform().children())
        CollectSubtree(child->gameObject(), out);
}

// Lists a parent before the children it brings in, so a backward walk meets those children first.
void Engine::CollectDying(GameObject& root, std::vector<GameObject*>& out) {
    if (root.m_dying)
        return;  // already in this batch, with its subtree
    root.m_dying = true;
    out.push_back(&root);
    for (Transform* child : root.transform().children())
        CollectDying(child->gameObject(), out);
}

// The counterpart of EnterComponent: OnDisable runs only after an OnEnable, and OnDestroy only for
// a component whose Awake was called.
void Engine::LeaveComponent(Component& component, bool destroying) {
    if (component.m_enabledNotified) {
        // Cleared before the callback, so disabling the component again from OnDisable does not
        // run it twice.
        component.m_enabledNotified = false;
        LeavePasses(component);
        component.OnDisable();
    }
    if (destroying && component.m_awoken)
        component.OnDestroy();
    // Routines stop on deactivation too, while delayed calls are dropped only on destruction.
    m_routines.StopAllOwnedBy(component);
    if (destroying)
        CancelInvokes(component);
}

void Engine::DestroyNow(GameObject& object) {
    GameObject* const one[] = {&object};
    DestroyObjects(one);
}

void Engine::DestroyRootsOf(Scene& scene) {
    // A copy, since DestroyObjects edits m_roots and callbacks may create new roots.
    std::vector<GameObject*> roots;
    roots.reserve(scene.m_roots.size());
    for (Transform* root : scene.m_roots)
        roots.push_back(&root->gameObject());
    DestroyObjects(roots);
}

namespace {
template <class T>
void SortUnique(std::vector<T*>& v) {
    // The sort is needed because unique drops only equal neighbours: B, A, B must first become A,
    // B, B.
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}
}  // namespace

// Frees whole subtrees in four stages: mark, run callbacks, unlink from what stays alive, release.
// The roots may overlap: given an object and then its child, the child is marked along with the
// object and skipped on its own turn.
void Engine::DestroyObjects(std::span<GameObject* const> roots) {
    std::vector<GameObject*> dying;
    for (GameObject* root : roots)
        CollectDying(*root, dying);  // an object already in a batch under way is skipped
    if (dying.empty())
        return;
    // Callbacks first, while every object is whole. A callback may destroy others at once, but
    // not these: a batch under way owns its objects (a nested destroy skips them), so the raw
    // pointers stay good until the release below.
    for (GameObject* o : dying) {
        // From here Find and the tag lookups by plain name skip this object; those later in the
        // batch may still be found until their turn.
        o->m_destroyPending = true;
        // By index, because a callback may add components and so move the vector.
        for (size_t i = 0; i < o->m_components.size(); ++i)
            LeaveComponent(*o->m_components[i], true);
    }
    // Unlink the tops of the dying subtrees: once per living parent, once per scene.
    std::vector<Transform*> parents;
    std::vector<Scene*> scenes;
    for (GameObject* o : dying) {
        Transform* parent = o->transform().m_parent;
        // The child list of a dying parent goes with it, so only living parents are swept.
        if (parent != nullptr && !parent->gameObject().m_dying)
            parents.push_back(parent);
        else if (parent == nullptr && o->scene() != nullptr)
            scenes.push_back(o->scene());
    }
    SortUnique(parents);
    SortUnique(scenes);
    auto isDying = [](const Transform* t) { return t->gameObject().m_dying; };
    for (Transform* parent : parents)
        std::erase_if(parent->m_children, isDying);
    for (Scene* scene : scenes)
        std::erase_if(scene->m_roots, isDying);
    // Release children before parents so no destructor sees a half-destroyed parent.
    for (auto it = dying.rbegin(); it != dying.rend(); ++it) {
        GameObject* o = *it;
        for (const auto& c : o->m_components)
            ForgetLists(*c);
        // Emptying the slot instead of erasing it keeps the m_slot numbers of the other objects
        // right.
        m_objects[o->m_slot].reset();
        ++m_objectGaps;
    }
    m_needsCompact = true;
}

// The callbacks run while the component is still in its owner's list. The erase at the end frees
// it, so `component` must not be used after that.
void Engine::DestroyComponentNow(Component& component) {
    GameObject& owner = component.gameObject();
    LeaveComponent(component, true);
    ForgetLists(component);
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
    // Put back before any callback runs: a Destroy called from one is appended here and waits for
    // the next ProcessDestroys.
    m_destroys = std::move(later);
    // Objects due together go in one batch; components keep their place in the order.
    std::vector<GameObject*> batch;
    for (const PendingDestroy& d : due) {
        if (auto* go = dynamic_cast<GameObject*>(d.anchor->object)) {
            batch.push_back(go);
            continue;
        }
        // The queue A, B, component c, D is handled as A and B together, then c, then D.
        DestroyObjects(batch);
        batch.clear();
        if (Object* object = d.anchor->object)  // read after the batch: it may have taken it
            DestroyImmediate(object);
    }
    DestroyObjects(batch);
}

void Engine::Compact() {
    // Closing gaps during a walk would shift members under its index. The flag stays set then, so
    // a later call does the work.
    if (!m_needsCompact || m_walking > 0)
        return;
    for (ComponentList& pass : m_passes)
        pass.Compact();
    m_pendingStarts.Compact();
    for (const auto& [kind, list] : m_activeLists)
        list->members().Compact();
    // The object store is closed up once a quarter of it is gaps: O(1) a destroy, amortised.
    if (m_objectGaps * 4 >= m_objects.size()) {
        // With 100 slots this happens at 25 gaps. Objects shift down, so their slot numbers are
        // written anew.
        std::erase(m_objects, nullptr);
        for (size_t i = 0; i < m_objects.size(); ++i)
            m_objects[i]->m_slot = i;
        m_objectGaps = 0;
    }
    m_needsCompact = false;
}

// --- activation -------------------------------------------------------------------------------

void Engine::EnterComponent(Component& component) {
    GameObject& object = component.gameObject();
    // Awake depends on the object being active, not on the component being enabled: a disabled one
    // gets its Awake but no OnEnable yet.
    if (!component.m_awoken) {
        // Set first, so an Awake that leads back here is not run again.
        component.m_awoken = true;
        component.Awake();
    }
    // Tested after Awake, which may have disabled the component, deactivated its object or asked
    // for its destruction.
    if (object.m_activeInHierarchy && component.IsEnabledSelf() && !component.m_enabledNotified &&
        !component.m_destroyPending) {
        // Set before OnEnable, so a component that disables itself in there still gets its
        // OnDisable.
        component.m_enabledNotified = true;
        JoinKinds(component);  // a component added to an active object
        JoinPasses(component);
        component.OnEnable();
    }
}

// Brings an object and its descendants in line with its own flag and its parent's state, parent
// first. Where the result is unchanged no callback runs, but the children are still visited.
void Engine::RefreshHierarchy(GameObject& object, bool parentActive) {
    const bool active = parentActive && object.m_activeSelf;
    if (active != object.m_activeInHierarchy) {
        object.m_activeInHierarchy = active;
        // Findable from now on (or no longer), before any callback runs: an Awake that looks
        // for its neighbours finds those of its own object.
        for (const auto& c : object.m_components) {
            if (active && c->IsEnabledSelf() && !c->m_destroyPending)
                JoinKinds(*c);
            else if (!active)
                LeaveKinds(*c);
        }
        // Tells the loop when a callback has destroyed this object, so that it stops before
        // touching it again.
        Ref<GameObject> self(&object);
        // By index: a wake-up may add components to this object.
        for (size_t i = 0; i < object.m_components.size(); ++i) {
            Component& c = *object.m_components[i];
            if (active) {
                // An earlier component's callback may have deactivated the object; the remaining
                // ones are then not woken.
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

// On an inactive object nothing happens now, since RefreshHierarchy reads the enabled flag when
// the object wakes.
void Engine::ComponentEnabledChanged(Component& component) {
    if (IsBuilding() || !component.gameObject().activeInHierarchy())
        return;
    if (component.IsEnabledSelf()) {
        EnterComponent(component);
    } else {
        // Done even if OnEnable never ran, because RefreshHierarchy joins these lists before it
        // wakes the components.
        LeaveKinds(component);
        if (component.m_enabledNotified) {
            component.m_enabledNotified = false;
            LeavePasses(component);
            component.OnDisable();
        }
    }
}

// --- lookup -----------------------------------------------------------------------------------

bool Engine::IsFindable(const Component& c, bool includeInactive) const {
    const GameObject& o = c.gameObject();
    // includeInactive relaxes only the test below: doomed components and those outside a loaded
    // scene are left out either way.
    if (o.m_destroyPending || c.m_destroyPending || o.scene() == nullptr || !o.scene()->m_loaded)
        return false;
    return includeInactive || c.isActiveAndEnabled();
}

// Walks the loaded scenes on each call, the keep-alive scene first and each tree parent before
// children. Inactive and doomed objects are included, so callers filter them.
std::vector<GameObject*> Engine::AllObjects() const {
    std::vector<GameObject*> result;
    for (const auto& scene : m_scenes) {
        if (!scene->m_loaded)
            continue;
        for (Transform* root : scene->m_roots)
            CollectSubtree(root->gameObject(), result);
    }
    return result;
}

// A name with a slash is split at the first one: "Ui/Panel/Ok" takes a root named Ui and looks for
// Panel/Ok below it. If that fails, later roots of the same name are tried.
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
        // A path that finds nothing does not fall back to a search by plain name.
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
        // The template is wrapped in a document with one entry naming it, so it goes through the
        // same builder as a scene, and one step builds it.
        build = Builder(label).Begin(*this, *scene, label,
                                     nlohmann::json::object({{"template", name}}), true, parent);
        build->Step(1);
    } catch (const DataError& e) {
        m_log.Error(e.what());
        // Null when Begin itself threw, in which case there is no job to abandon.
        if (build)
            build->Abandon();
        return nullptr;
    }
    // Not woken yet: the caller must pass it to ActivateTree, and can place it before that.
    return build->roots().front();
}

const nlohmann::json& Engine::TemplateDocument(const std::string& label) {
    // Templates are instantiated at run time (shots, effects): read each file only once.
    if (auto it = m_templates.find(label); it != m_templates.end())
        return it->second;
    // If reading throws, nothing is cached and the next call tries the file again.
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
    // The count lets CancelInvokes and HasInvoke return without a search for a component with no
    // calls.
    ++owner.m_pendingInvokes;
    // Due times are game ticks: at 2 s, a delay of 0.5 s is due at 2500000. The frame number makes
    // a call without delay wait for the next frame.
    m_delayedCalls.push_back(DelayedCall{owner.anchor(), &owner, std::move(method),
                                         m_time.timeTicks + SecondsToTicks(std::max(0.0f, delay)),
                                         repeat > 0 ? SecondsToTicks(repeat) : 0, m_time.frameCount,
                                         false});
}

// Lowers the owner's count once per call, guarded by the spent flag. The component pointer is
// followed only while the anchor still has an object, as it dangles after that.
void Engine::SpendCall(DelayedCall& call) {
    if (call.spent)
        return;
    call.spent = true;
    if (call.owner->object != nullptr)
        --call.component->m_pendingInvokes;
}

void Engine::CancelInvokes(Component& owner, std::string_view method) {
    // Calls are marked, not erased: this may run from inside a delayed call, while the list is
    // being walked. RunDelayedCalls drops spent calls.
    if (owner.m_pendingInvokes == 0)
        return;
    for (DelayedCall& call : m_delayedCalls) {
        // An empty method name cancels all of the owner's calls.
        if (call.component == &owner && (method.empty() || call.method == method))
            SpendCall(call);
    }
}

bool Engine::HasInvoke(const Component& owner, std::string_view method) const {
    if (owner.m_pendingInvokes == 0)
        return false;
    // Spent calls stay in the list until RunDelayedCalls erases them, so they are passed over.
    return std::any_of(m_delayedCalls.begin(), m_delayedCalls.end(), [&](const DelayedCall& call) {
        return !call.spent && call.component == &owner && call.method == method;
    });
}

// Makes the calls whose time has come, whose owner lives and which were scheduled in an earlier
// frame. Nothing is erased before the loop ends, so the indices hold.
void Engine::RunDelayedCalls() {
    // Calls scheduled during this pass are appended past `count` and wait for the next frame.
    const size_t count = m_delayedCalls.size();
    for (size_t i = 0; i < count; ++i) {
        DelayedCall& call = m_delayedCalls[i];
        if (call.spent || call.owner->object == nullptr || call.dueTicks > m_time.timeTicks ||
            call.issuedFrame >= m_time.frameCount) {
            continue;
        }
        Component* component = call.component;
        const std::string method = call.method;
        // The next time counts from the due time, which keeps the rhythm: due at 1000000,
        // repeating every 500000 and run at 1016000, it comes next at 1500000. Run as late as
        // 1700000, it comes next at 1700001.
        if (call.repeatTicks > 0) {
            // Never twice at one game time: with time frozen a late call does not catch up.
            call.dueTicks = std::max(call.dueTicks + call.repeatTicks, m_time.timeTicks + 1);
        } else {
            SpendCall(call);  // so the method itself reads it as no longer pending
        }
        // `call` may be moved by calls scheduled from here on; it is not used again.
        // A delayed call on an object that is inactive is still made, as the engine's own does.
        if (!m_types.Call(*component, method)) {
            m_log.Warning("Invoke: " + component->gameObject().name() + " has no operation \"" +
                          method + "\"");
        }
    }
    std::erase_if(m_delayedCalls, [](const DelayedCall& call) {
        return call.spent || call.owner->object == nullptr;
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

// Only records the request; ProcessSceneLoad builds and swaps at the end of a frame, so the
// caller's scene stays in place until then. Leaving out the operation marks the load as one to
// finish in a single call.
bool Engine::LoadScene(std::string_view name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        m_log.Error("scene \"" + std::string(name) + "\" is not in the build list");
        return false;
    }
    auto load = std::make_unique<PendingLoad>();
    load->name = std::string(name);
    // A newer request takes the place of one still pending.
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

// The operation is shared with the pending load, so the caller can read it after the load is gone.
// For an unknown scene it comes back already done and failed, not null.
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
    // Replacing a scene goes through the normal swap at once, so the old scene's objects are gone
    // on return. The first scene is just added, with no event and no subsystem calls.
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
    // This load stays local and takes effect at once. A failure before the swap therefore leaves
    // the current scene in place and does not bring in the fallback scene.
    PendingLoad load;
    load.name = std::string(label);
    try {
        nlohmann::json doc = Builder(load.name).ParseJson(json, load.name);
        // The build reports a "name" that is not a text.
        const auto name = doc.find("name");  // end() unless an object with a name
        const bool named = name != doc.end() && name->is_string();
        load.scene = std::make_unique<Scene>(named ? name->get<std::string>() : load.name, -1);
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
    // Destroys asked for while the scene woke are carried out before the caller sees it.
    ProcessDestroys();
    return true;
}

// Returns true once the scene is fully built. With `all`, reading and building happen in this one
// call; otherwise the first call only reads and the later ones build.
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
        const bool done = all ? load.build->Step(1 << 30) : StepBuildThisFrame(*load.build);
        // Half built reads as 0.45; the last tenth is left for the swap.
        if (load.operation)
            load.operation->m_progress = 0.9f * load.build->progress();
        return done;
    } catch (const DataError& e) {
        // This frees `load` by resetting m_pendingLoad, so nothing may read it afterwards, which
        // is why ProcessSceneLoad returns at once on false.
        FailLoad(load, e.what());
        return false;
    }
}

bool Engine::StepBuildThisFrame(SceneBuilder::Job& build) {
    // A fixed count takes the place of the time budget, so the pace does not depend on the
    // machine's speed.
    if (m_options.asyncObjectsPerFrame > 0)
        return build.Step(m_options.asyncObjectsPerFrame);
    // Root objects one at a time until the frame's share of wall time is spent; at least one.
    using Clock = std::chrono::steady_clock;
    // A negative budget counts as 0, which still builds one root a frame.
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(std::max(0.0, m_options.asyncLoadBudget)));
    bool done = false;
    do {
        done = build.Step(1);
    } while (!done && Clock::now() < deadline);
    return done;
}

void Engine::FailLoad(PendingLoad& load, const std::string& message) {
    m_log.Error(message);
    if (load.build)
        load.build->Abandon();
    if (load.operation) {
        load.operation->m_done = true;
        load.operation->m_failed = true;
    }
    // A copy, because the reset below destroys `load` and its name.
    const std::string failed = load.name;
    m_pendingLoad.reset();
    // An unusable scene sends the player back to the fallback scene, or ends the program.
    if (!m_options.fallbackScene.empty() && failed != m_options.fallbackScene &&
        BuildIndexOf(m_options.fallbackScene) >= 0) {
        m_log.Warning("loading \"" + m_options.fallbackScene + "\" instead of \"" + failed + "\"");
        // Has to follow the reset, which would otherwise throw this new request away.
        LoadScene(m_options.fallbackScene);
    } else {
        // Also reached when the fallback scene itself fails, so a broken one is not loaded over
        // and over.
        Quit(1);
    }
}

// The old scene is unloaded completely before the first object of the new one wakes, so the two
// are never active together.
void Engine::ActivateLoadedScene(PendingLoad& load) {
    if (m_activeScene != nullptr) {
        Scene* old = m_activeScene;
        for (size_t i = 0; i < m_subsystems.size(); ++i)
            m_subsystems[i]->OnSceneUnloading(*old);
        DestroyRootsOf(*old);
        // Objects that were waiting on a timer to be destroyed went with their scene.
        std::erase_if(m_scenes, [old](const auto& s) { return s.get() == old; });
        m_activeScene = nullptr;
        Compact();
    }
    Scene* scene = load.scene.get();
    // Needed before the roots wake: ActivationChanged treats a root as active only if its scene is
    // loaded.
    scene->m_loaded = true;
    m_scenes.push_back(std::move(load.scene));
    m_activeScene = scene;
    m_events.Emit({{"ev", "scene"}, {"name", scene->name()}});
    // A copy, as a waking object may create roots or move itself to the keep-alive scene.
    const std::vector<Transform*> roots = scene->m_roots;
    for (Transform* root : roots) {
        if (root->m_parent == nullptr && root->anchor()->object != nullptr)
            ActivateTree(root->gameObject());
    }
    for (size_t i = 0; i < m_subsystems.size(); ++i)
        m_subsystems[i]->OnSceneActivated(*scene);
    // Comes last, so isDone does not turn true before the new roots have been woken.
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
    // The built scene stays in m_pendingLoad, and the flag is tested again on the next frame.
    if (async && !load.operation->allowSceneActivation)
        return;
    // Taken out first, so a LoadScene called from an Awake starts a new request and does not
    // destroy the load in use.
    std::unique_ptr<PendingLoad> done = std::move(m_pendingLoad);
    ActivateLoadedScene(*done);
}

// --- the frame --------------------------------------------------------------------------------

template <class Fn>
void Engine::RunPass(FramePass pass, Fn&& fn) {
    // Members that join during the pass (new objects) wait for the next frame; those that leave
    // leave an empty slot behind, closed up at the end of the frame.
    const ComponentList& list = m_passes[static_cast<int>(pass)];
    // Holds Compact off, which a callback can reach by replacing the scene.
    ++m_walking;
    const size_t count = list.slotCount();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list.slot(i);
        // A behaviour enabled after RunStarts is in the list but has not started; its Start and
        // first step come in the next frame.
        if (c == nullptr || !c->m_started || c->m_destroyPending)
            continue;
        fn(static_cast<Behaviour&>(*c));
    }
    --m_walking;
}

void Engine::RunStarts() {
    // The list holds enabled-and-active behaviours that have not started. Those a Start
    // enables (a level switched on by its controller) start in this same pass, before Update.
    ++m_walking;
    for (size_t i = 0; i < m_pendingStarts.slotCount(); ++i) {
        Component* c = m_pendingStarts.slot(i);
        if (c == nullptr || c->m_started || c->m_destroyPending)
            continue;
        // Set before Start, so switching the component off and on in there does not queue it
        // again.
        c->m_started = true;
        m_pendingStarts.Remove(*c);
        m_needsCompact = true;
        c->Start();
    }
    --m_walking;
}

// Turns the gathered game time into whole steps: with a step of 20000 ticks and 50000 gathered,
// two steps run and 10000 wait for the next frame. During a step time and deltaTime hold the fixed
// values; the frame's own are put back at the end.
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
        // Behaviours go before the subsystems, which therefore see their changes within the same
        // step; waiting routines come last.
        RunPass(FramePass::FixedUpdate, [](Behaviour& b) { b.FixedUpdate(); });
        for (size_t i = 0; i < m_subsystems.size(); ++i)
            m_subsystems[i]->OnFixedStep(m_time.fixedDeltaTime);
        m_routines.OnFixedStepDone();
        m_routines.Resume(RoutineScheduler::Phase::FixedStep);
    }
    // When the cap was reached, at most one step is carried over: 70000 ticks left with a step of
    // 20000 become 20000. Otherwise slow frames would pile up a growing debt.
    if (steps == maxSteps)
        m_fixedAccumulator = std::min(m_fixedAccumulator, step);
    m_time.inFixedTimeStep = false;
    m_time.deltaTime = frameDelta;
    m_time.time = frameTicks / 1e6;
}

void Engine::Step(double unscaledDelta) {
    VANTAGE_ASSERT(unscaledDelta >= 0, "Step needs a frame time of 0 s or more");
    // Raised before anything runs, because RunDelayedCalls compares it with the frame a call was
    // scheduled in.
    ++m_time.frameCount;
    AdvanceClock(unscaledDelta);
    for (size_t i = 0; i < m_subsystems.size(); ++i)
        m_subsystems[i]->OnFrameBegin();
    RunStarts();
    RunFixedSteps();
    RunPass(FramePass::Update, [](Behaviour& b) { b.Update(); });
    m_routines.Resume(RoutineScheduler::Phase::Time);
    // After Update, so a behaviour can still cancel a call that is due in this frame.
    RunDelayedCalls();
    for (size_t i = 0; i < m_subsystems.size(); ++i)
        m_subsystems[i]->OnAfterUpdate();
    for (size_t i = 0; i < m_subsystems.size(); ++i)
        m_subsystems[i]->OnAnimate();
    // Between OnAnimate and OnRender, so a behaviour can adjust what the animation step did before
    // it is drawn.
    RunPass(FramePass::LateUpdate, [](Behaviour& b) { b.LateUpdate(); });
    for (size_t i = 0; i < m_subsystems.size(); ++i)
        m_subsystems[i]->OnRender();
    m_routines.Resume(RoutineScheduler::Phase::EndOfFrame);
    for (size_t i = 0; i < m_subsystems.size(); ++i)
        m_subsystems[i]->OnFrameEnd();
    // The first pass clears what the frame queued before a scene swap; the second takes what the
    // swap's callbacks queued.
    ProcessDestroys();
    ProcessSceneLoad();
    ProcessDestroys();
    Compact();
}

// Throws instead of returning null, so the loaders' catch blocks report a missing builder in the
// same way as bad data.
const SceneBuilder& Engine::Builder(const std::string& label) const {
    if (!m_sceneBuilder)
        throw DataError(label + ": this engine cannot build scenes (no scene builder installed)");
    return *m_sceneBuilder;
}

}  // namespace platform
