/*
 * Steps the registered animators once per frame and loads the controllers they use. OnAnimate
 * completes each pass over all animators before it starts the next, and calls made during a pass
 * may add or remove animators. The list therefore keeps its order while it is walked: additions go
 * to the end, removals leave a null, and Compact closes the gaps afterwards.
 */
#include "platform/anim/AnimationSystem.h"

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerFromJson.h"
#include "platform/core/DataError.h"
#include "platform/core/Engine.h"
#include "platform/data/AssetLibrary.h"
#include "platform/data/JsonFile.h"

namespace platform {

std::shared_ptr<const AnimatorController> AnimationSystem::LoadController(const std::string& path) {
    std::shared_ptr<const AnimatorController> controller =
        m_source ? m_source(path) : ReadControllerFile(path);
    if (!controller)
        m_engine.log().Warning("animator controller \"" + path + "\" could not be loaded");
    return controller;
}

std::shared_ptr<const AnimatorController> AnimationSystem::ReadControllerFile(
    const std::string& path) {
    if (auto it = m_files.find(path); it != m_files.end())
        return it->second;
    const std::string label = "data/" + path + ".json";
    try {
        // The path is checked before it becomes part of a file name; the throw lands in the
        // handler below, like a fault in the file itself.
        if (!AssetLibrary::IsAssetPath(path))
            throw DataError(label +
                            ": not a data asset path (a path under data/ without \".json\")");
        const nlohmann::json doc = JsonFile::Read(m_engine.options().assetDir / label, label);
        auto controller =
            std::make_shared<const AnimatorController>(AnimatorControllerFromJson(doc, label));
        // Only a controller that was read and parsed is stored. Later callers for the same path
        // share this one constant object.
        m_files.emplace(path, controller);
        return controller;
    } catch (const DataError& e) {
        m_engine.log().Error(e.what());  // a failed read is tried again at the next use
        return nullptr;
    }
}

int AnimationSystem::animatorCount() const {
    int n = 0;
    for (const Animator* a : m_animators)
        n += a != nullptr ? 1 : 0;
    return n;
}

void AnimationSystem::Add(Animator& animator) {
    if (animator.m_systemIndex >= 0)
        return;
    // The animator remembers its own position in the list, so Remove can go straight to it without
    // a search.
    animator.m_systemIndex = static_cast<int>(m_animators.size());
    m_animators.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
    const int i = animator.m_systemIndex;
    if (i < 0 || i >= static_cast<int>(m_animators.size()) ||
        m_animators[static_cast<size_t>(i)] != &animator)
        return;
    animator.m_systemIndex = -1;
    // During a walk, moving the last animator into this place could make a pass miss it or run it
    // out of turn, so the place is set to null and skipped until Compact.
    if (m_walking) {
        m_animators[static_cast<size_t>(i)] = nullptr;
        m_holes = true;
        return;
    }
    m_animators[static_cast<size_t>(i)] = m_animators.back();
    m_animators[static_cast<size_t>(i)]->m_systemIndex = i;
    m_animators.pop_back();
}

void AnimationSystem::Compact() {
    size_t kept = 0;
    for (Animator* a : m_animators) {
        if (a == nullptr)
            continue;
        // Packs the list in place and keeps its order: A, null, B becomes A, B, and B's index
        // changes from 2 to 1. The write position never passes the read position, so no unread
        // entry is overwritten.
        a->m_systemIndex = static_cast<int>(kept);
        m_animators[kept++] = a;
    }
    m_animators.resize(kept);
    m_holes = false;
}

void AnimationSystem::OnAnimate() {
    const float dt = m_engine.time().deltaTime;
    // The count is taken once for all three passes, so an animator added during any of them first
    // runs in the next OnAnimate, beginning with Evaluate. The loops go by index because an
    // addition can reallocate the list.
    const size_t count = m_animators.size();
    m_walking = true;
    for (size_t i = 0; i < count; ++i) {
        if (Animator* a = m_animators[i])
            a->Evaluate(dt);
    }
    for (size_t i = 0; i < count; ++i) {
        // Each pass reads the entry afresh, since an earlier call may have removed that animator
        // and left a null.
        if (Animator* a = m_animators[i])
            a->RunRootMotionPass();
    }
    for (size_t i = 0; i < count; ++i) {
        if (Animator* a = m_animators[i])
            a->RunIKPass();
    }
    // Cleared before Compact, which must not run while a pass still depends on the positions.
    m_walking = false;
    if (m_holes)
        Compact();
}

}  // namespace platform
