// Trigger and contact notifications: pairs are read from Bullet's manifolds after the step,
// compared with the pairs of the step before, and sent from that list - so no callback ever
// runs while Bullet iterates its world, and a callback may change the world freely.

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/PhysicsWorldImpl.h"

namespace platform {

using bt::FromBt;

namespace {

// Solid shapes closer than this count as touching, in metres.
constexpr float kContactOffset = 0.01f;

enum class Phase { Enter, Stay, Exit };

Vector3 VelocityBeforeStep(const Collider& c) {
    if (Rigidbody* rb = c.attachedRigidbody())
        return FromBt(rb->binding().preStepVelocity);
    if (const auto* cc = dynamic_cast<const CharacterController*>(&c))
        return cc->velocity();
    return {};
}

ContactSide SideOf(Collider& c) {
    ContactSide side;
    side.collider = &c;
    if (Rigidbody* rb = c.attachedRigidbody()) {
        side.body = rb;
        if (&rb->gameObject() != &c.gameObject())
            side.bodyObject = &rb->gameObject();
    }
    side.velocity = VelocityBeforeStep(c);
    return side;
}

// Whether an object still hears notifications. An object being deactivated or destroyed
// leaves parent first, and its children's own flags change only after the parent's components
// have left - so the parents are read too.
bool Listening(const GameObject& o, const Scene* unloading) {
    if (!o.activeInHierarchy() || (unloading != nullptr && o.scene() == unloading))
        return false;
    for (const GameObject* p = &o; p != nullptr; p = p->parentObject()) {
        if (!p->activeSelf() || p->isDestroyPending())
            return false;
    }
    return true;
}

// The components that hear about one side: its collider's object's and its body's object's.
std::vector<Ref<Component>> Receivers(const ContactSide& side, const Scene* unloading) {
    std::vector<Ref<Component>> out;
    auto add = [&out, unloading](const GameObject* o) {
        if (o == nullptr || !Listening(*o, unloading))
            return;
        for (const auto& c : o->components())
            out.emplace_back(c.get());
    };
    if (Collider* self = side.collider.get()) {
        add(&self->gameObject());
        add(side.bodyObject.get());
    }
    return out;
}

Collision MakeCollision(const ContactPair& pair, bool fromA) {
    const ContactSide& self = fromA ? pair.a : pair.b;
    const ContactSide& other = fromA ? pair.b : pair.a;
    Collision col;
    col.SetOther(other.collider.get(), other.body.get());
    col.relativeVelocity = other.velocity - self.velocity;
    col.contacts = pair.points;
    if (!fromA) {
        for (ContactPoint& cp : col.contacts) {
            cp.normal = -cp.normal;
            std::swap(cp.thisCollider, cp.otherCollider);
        }
    }
    return col;
}

void Deliver(Component& r, const ContactPair& pair, const Collision& col, Collider* other,
             Phase phase) {
    if (pair.trigger) {
        if (phase == Phase::Enter)
            r.OnTriggerEnter(*other);
        if (phase == Phase::Stay)
            r.OnTriggerStay(*other);
        if (phase == Phase::Exit)
            r.OnTriggerExit(*other);
        return;
    }
    if (phase == Phase::Enter)
        r.OnCollisionEnter(col);
    if (phase == Phase::Stay)
        r.OnCollisionStay(col);
    if (phase == Phase::Exit)
        r.OnCollisionExit(col);
}

bool Contains(const std::vector<Ref<Component>>& list, const Component* c) {
    return std::any_of(list.begin(), list.end(), [c](const Ref<Component>& r) { return r == c; });
}

// Sends an Enter or a Stay to one side's receivers. Each handler may change the world, so it
// goes on only while `live` still holds the pair (a handler that removed either side has
// already had the Exit sent) and only to receivers still listening; each receiver is noted in
// the live pair's list before its call, so an Exit sent from inside the call reaches it.
void SendContact(const ContactPair& pair, const PairKey& key, bool fromA, Phase phase,
                 const Scene* unloading, PairMap& live) {
    const std::vector<Ref<Component>> receivers = Receivers(fromA ? pair.a : pair.b, unloading);
    if (receivers.empty())
        return;
    const Collision col = MakeCollision(pair, fromA);
    for (const Ref<Component>& r : receivers) {
        Collider* other = fromA ? pair.b.collider.get() : pair.a.collider.get();
        auto it = live.find(key);
        if (other == nullptr || it == live.end())
            return;
        if (!r || !Listening(r->gameObject(), unloading))
            continue;
        std::vector<Ref<Component>>& heard = fromA ? it->second.a.heard : it->second.b.heard;
        if (!Contains(heard, r.get()))
            heard.push_back(r);
        Deliver(*r, pair, col, other, phase);
    }
}

// Sends the Exit to the receivers of one side that heard the Enter and still listen, but not
// to those on `mute` (the object of a collider that is leaving).
void SendExit(const ContactPair& pair, bool fromA, const Scene* unloading, const GameObject* mute) {
    const ContactSide& side = fromA ? pair.a : pair.b;
    if (side.heard.empty())
        return;
    const Collision col = MakeCollision(pair, fromA);
    for (const Ref<Component>& r : side.heard) {
        Collider* other = fromA ? pair.b.collider.get() : pair.a.collider.get();
        if (pair.trigger && other == nullptr)
            return;  // a trigger notification names the other collider
        if (!r || &r->gameObject() == mute || !Listening(r->gameObject(), unloading))
            continue;
        Deliver(*r, pair, col, other, Phase::Exit);
    }
}

}  // namespace

PairMap PhysicsWorldImpl::CollectPairs() const {
    PairMap out;
    auto& d = const_cast<btCollisionDispatcher&>(dispatcher);
    const int manifolds = d.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            Collider* c0 = ColliderOf(o0, pt.m_index0);
            Collider* c1 = ColliderOf(o1, pt.m_index1);
            if (c0 == nullptr || c1 == nullptr || c0 == c1)
                continue;
            const bool trigger = c0->isTrigger() || c1->isTrigger();
            if (pt.getDistance() > (trigger ? 0.0f : kContactOffset))
                continue;
            const bool swap = c1->serial() < c0->serial();
            Collider* a = swap ? c1 : c0;
            Collider* b = swap ? c0 : c1;
            auto [it, fresh] = out.try_emplace(PairKey{a->serial(), b->serial()});
            ContactPair& pair = it->second;
            if (fresh) {
                pair.a = SideOf(*a);
                pair.b = SideOf(*b);
                pair.trigger = trigger;
            }
            if (trigger)
                continue;
            ContactPoint cp;
            cp.point = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
            // Bullet's normal points from body 1 toward body 0.
            cp.normal = swap ? -FromBt(pt.m_normalWorldOnB) : FromBt(pt.m_normalWorldOnB);
            cp.separation = pt.getDistance();
            cp.thisCollider = a;
            cp.otherCollider = b;
            pair.points.push_back(cp);
        }
    }
    return out;
}

void PhysicsWorldImpl::Notify(PairMap current) {
    struct Event {
        Phase phase;
        PairKey key;
        ContactPair pair;
    };
    std::vector<Event> events;
    for (const auto& [key, pair] : current) {
        events.push_back({pairs.count(key) != 0 ? Phase::Stay : Phase::Enter, key, pair});
    }
    for (const auto& [key, pair] : pairs) {
        if (current.count(key) == 0) {
            ContactPair gone = pair;
            gone.points.clear();
            events.push_back({Phase::Exit, key, std::move(gone)});
        }
    }
    // Who heard the Enter stays owed the Exit while the pair lasts.
    for (auto& [key, pair] : current) {
        if (auto old = pairs.find(key); old != pairs.end()) {
            pair.a.heard = std::move(old->second.a.heard);
            pair.b.heard = std::move(old->second.b.heard);
        }
    }
    pairs = std::move(current);
    for (const Event& e : events) {
        for (const bool fromA : {true, false}) {
            if (e.phase == Phase::Exit)
                SendExit(e.pair, fromA, unloading, nullptr);
            else
                SendContact(e.pair, e.key, fromA, e.phase, unloading, pairs);
        }
    }
}

void PhysicsWorldImpl::DropPairsOf(const Collider& c) {
    std::vector<ContactPair> dropped;
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->first.first == c.serial() || it->first.second == c.serial()) {
            dropped.push_back(std::move(it->second));
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
    SendExits(dropped, &c);
}

void PhysicsWorldImpl::DropPairsOfBody(const Rigidbody& b) {
    std::vector<ContactPair> dropped;
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->second.a.body == &b || it->second.b.body == &b) {
            dropped.push_back(std::move(it->second));
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
    SendExits(dropped, nullptr);
}

void PhysicsWorldImpl::SendExits(const std::vector<ContactPair>& dropped, const Collider* leaving) {
    const GameObject* mute = leaving != nullptr ? &leaving->gameObject() : nullptr;
    for (ContactPair pair : dropped) {
        pair.points.clear();
        SendExit(pair, true, unloading, pair.a.collider.get() == leaving ? mute : nullptr);
        SendExit(pair, false, unloading, pair.b.collider.get() == leaving ? mute : nullptr);
    }
}

}  // namespace platform
