// Trigger and contact notifications: pairs are read from Bullet's manifolds after the step,
// compared with the pairs of the step before, and sent from that list - so no callback ever
// runs while Bullet iterates its world, and a callback may change the world freely.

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

// The objects whose components hear about `self`: its own and its body's.
std::vector<Ref<Component>> Receivers(const Collider& self) {
    std::vector<Ref<Component>> out;
    auto add = [&out](const GameObject& o) {
        if (!o.activeInHierarchy() || o.isDestroyPending())
            return;
        for (const auto& c : o.components())
            out.emplace_back(c.get());
    };
    add(self.gameObject());
    if (Rigidbody* rb = self.attachedRigidbody();
        rb != nullptr && &rb->gameObject() != &self.gameObject()) {
        add(rb->gameObject());
    }
    return out;
}

Collision MakeCollision(const ContactPair& pair, bool fromA) {
    Collider* other = fromA ? pair.b.get() : pair.a.get();
    Collision col;
    col.SetOther(other, other != nullptr ? other->attachedRigidbody() : nullptr);
    col.relativeVelocity =
        fromA ? pair.velocityB - pair.velocityA : pair.velocityA - pair.velocityB;
    col.contacts = pair.points;
    if (!fromA) {
        for (ContactPoint& cp : col.contacts) {
            cp.normal = -cp.normal;
            std::swap(cp.thisCollider, cp.otherCollider);
        }
    }
    return col;
}

void SendSide(const ContactPair& pair, bool fromA, Phase phase) {
    Collider* self = fromA ? pair.a.get() : pair.b.get();
    if (self == nullptr)
        return;
    const std::vector<Ref<Component>> receivers = Receivers(*self);
    if (pair.trigger) {
        for (const Ref<Component>& r : receivers) {
            Collider* other = fromA ? pair.b.get() : pair.a.get();
            if (!r || other == nullptr)
                return;
            if (phase == Phase::Enter)
                r->OnTriggerEnter(*other);
            if (phase == Phase::Stay)
                r->OnTriggerStay(*other);
            if (phase == Phase::Exit)
                r->OnTriggerExit(*other);
        }
        return;
    }
    const Collision col = MakeCollision(pair, fromA);
    for (const Ref<Component>& r : receivers) {
        if (!r)
            continue;
        if (phase == Phase::Enter)
            r->OnCollisionEnter(col);
        if (phase == Phase::Stay)
            r->OnCollisionStay(col);
        if (phase == Phase::Exit)
            r->OnCollisionExit(col);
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
                pair.a = a;
                pair.b = b;
                pair.trigger = trigger;
                pair.velocityA = VelocityBeforeStep(*a);
                pair.velocityB = VelocityBeforeStep(*b);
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

void PhysicsWorldImpl::Notify(const PairMap& current) {
    struct Event {
        Phase phase;
        ContactPair pair;
    };
    std::vector<Event> events;
    for (const auto& [key, pair] : current) {
        events.push_back({pairs.count(key) != 0 ? Phase::Stay : Phase::Enter, pair});
    }
    for (const auto& [key, pair] : pairs) {
        if (current.count(key) == 0) {
            ContactPair gone = pair;
            gone.points.clear();
            events.push_back({Phase::Exit, std::move(gone)});
        }
    }
    pairs = current;
    for (const Event& e : events) {
        SendSide(e.pair, true, e.phase);
        SendSide(e.pair, false, e.phase);
    }
}

void PhysicsWorldImpl::DropPairsOf(Collider& c) {
    std::vector<std::pair<ContactPair, bool>> exits;  // pair, whether the survivor is side a
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->first.first == c.serial() || it->first.second == c.serial()) {
            ContactPair gone = it->second;
            gone.points.clear();
            exits.emplace_back(std::move(gone), it->first.second == c.serial());
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& [pair, survivorIsA] : exits)
        SendSide(pair, survivorIsA, Phase::Exit);
}

}  // namespace platform
