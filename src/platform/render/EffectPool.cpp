/*
 * Hands out scene objects built from templates and reuses them once a template's ring is full.
 * Spawn finds the ring, then does one of three things: it creates a copy and appends it, refills a
 * slot whose copy is gone, or moves and restarts the copy it finds there. The last two cases
 * advance the ring's cursor, which is what makes the slots take turns.
 */
#include "platform/render/EffectPool.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/Decal.h"
#include "platform/render/ParticleSystem.h"

namespace platform {

EffectPool& EffectPool::Of(Engine& engine) {
    if (auto* pool = engine.GetSubsystem<EffectPool>())
        return *pool;
    return engine.AddSubsystem<EffectPool>(engine);
}

EffectPool::Ring& EffectPool::RingOf(std::string_view templateName) {
    auto it = m_rings.find(templateName);
    if (it == m_rings.end())
        it = m_rings.emplace(std::string(templateName), Ring{}).first;
    return it->second;
}

void EffectPool::SetCapacity(std::string_view templateName, int capacity) {
    Ring& ring = RingOf(templateName);
    ring.capacity = std::max(capacity, 1);
    if (ring.slots.size() > static_cast<size_t>(ring.capacity)) {
        ring.slots.resize(static_cast<size_t>(ring.capacity));
        // The cursor may lie past the new end: with 8 slots and next at 6, shrinking to 4 would
        // leave it pointing outside the vector.
        ring.next = 0;
    }
}

int EffectPool::Capacity(std::string_view templateName) const {
    // Looked up with find rather than RingOf, so asking about an unknown template adds no ring.
    auto it = m_rings.find(templateName);
    return it == m_rings.end() ? kDefaultCapacity : it->second.capacity;
}

GameObject* EffectPool::Spawn(std::string_view templateName, Vector3 position, Quaternion rotation,
                              Transform* parent) {
    Ring& ring = RingOf(templateName);
    if (ring.slots.size() < static_cast<size_t>(ring.capacity)) {
        GameObject* copy = Create(std::string(templateName), position, rotation, parent);
        // A failed creation takes no slot, so the ring fills only with copies that were really
        // built.
        if (copy != nullptr)
            ring.slots.emplace_back(copy);
        return copy;
    }
    // The ring is full here and its capacity is at least 1, so the slot exists and the modulo is
    // never by zero. With 3 slots the cursor runs 0, 1, 2, 0.
    Ref<GameObject>& slot = ring.slots[ring.next];
    ring.next = (ring.next + 1) % ring.slots.size();
    GameObject* copy = slot.get();
    if (copy == nullptr || copy->isDestroyPending()) {
        copy = Create(std::string(templateName), position, rotation, parent);
        // The cursor has already moved on: if Create returned nullptr, the slot stays empty and is
        // tried again a full turn later.
        slot.Reset(copy);
        return copy;
    }
    ++m_reused;
    Place(*copy, position, rotation, parent);
    Restart(*copy);
    return copy;
}

GameObject* EffectPool::Create(const std::string& templateName, Vector3 position,
                               Quaternion rotation, Transform* parent) {
    GameObject* copy = m_engine.Instantiate(templateName, position, rotation);
    if (copy == nullptr)
        return nullptr;
    ++m_created;
    if (parent != nullptr)
        copy->transform().SetParent(parent, true);
    return copy;
}

void EffectPool::Place(GameObject& copy, Vector3 position, Quaternion rotation, Transform* parent) {
    // The world pose first, then one re-parenting that keeps it.
    Transform& t = copy.transform();
    t.SetPositionAndRotation(position, rotation);
    if (t.parent() != parent)
        t.SetParent(parent, true);
}

void EffectPool::Restart(GameObject& copy) {
    for (const auto& component : copy.components()) {
        if (auto* particles = dynamic_cast<ParticleSystem*>(component.get())) {
            // Cleared before Play, so no particle of the earlier use shows up at the new place.
            particles->Clear();
            if (particles->playOnAwake)
                particles->Play();
            else
                particles->Stop();
        } else if (auto* decal = dynamic_cast<Decal*>(component.get())) {
            decal->Restart();
        }
    }
    for (Transform* child : copy.transform().children())
        Restart(child->gameObject());
}

int EffectPool::LiveCount(std::string_view templateName) const {
    auto it = m_rings.find(templateName);
    if (it == m_rings.end())
        return 0;
    return static_cast<int>(std::count_if(
        it->second.slots.begin(), it->second.slots.end(), [](const Ref<GameObject>& slot) {
            return slot.get() != nullptr && !slot->isDestroyPending();
        }));
}

}  // namespace platform
