#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Subsystem.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

class Engine;
class GameObject;
class Transform;

// Objects made from templates that come and go all the time (bullet holes, sparks, explosion
// effects), kept in a bounded ring per template. Until a template has `capacity` copies, Spawn
// creates one; after that it takes back the oldest copy, so a long fight adds neither objects
// nor memory once the rings are full.
//
// A copy is an ordinary scene object: it may be re-parented (a bullet hole follows what it hit)
// and anyone may destroy it (with its parent, or with its scene); the ring refills a slot whose
// copy is gone when it comes round to it. A copy taken back is moved and restarted in place,
// without leaving the scene's lists: its particle systems are cleared and those that play on
// awake play again, its decals start their life again. Other components are not told; a caller
// that needs more (a sound) does it on the object Spawn returns.
//
// Cost: Spawn is O(1) in the number of spawns: one Instantiate while a ring fills, then a move
// and a restart linear in the copy's subtree. Memory is one slot per unit of capacity of each
// template used, never more with the number of spawns.
//
// Added to the engine on first use (EffectPool::Of); takes no part in the frame.
class EffectPool : public Subsystem {
public:
    static constexpr int kDefaultCapacity = 64;

    explicit EffectPool(Engine& engine) : m_engine(engine) {}

    // The engine's pool, added the first time it is asked for.
    static EffectPool& Of(Engine& engine);

    // Copies kept of `templateName` [Limit: >= 1; smaller values read as 1]. Lowering it below
    // the copies already made keeps the extra copies alive but leaves them out of the ring.
    void SetCapacity(std::string_view templateName, int capacity);
    int Capacity(std::string_view templateName) const;

    // A copy of assets/templates/<templateName>.json at the world `position` and `rotation`,
    // made a child of `parent` (keeping that world pose) when given. nullptr when the template
    // cannot be built (the engine logs why).
    GameObject* Spawn(std::string_view templateName, Vector3 position, Quaternion rotation,
                      Transform* parent = nullptr);

    // Copies of `templateName` alive now. O(capacity).
    int LiveCount(std::string_view templateName) const;
    // Copies created and copies taken back since the pool was made (for tests and benchmarks).
    int64_t created() const { return m_created; }
    int64_t reused() const { return m_reused; }

private:
    // Lookups by string_view without making a string.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    struct Ring {
        std::vector<Ref<GameObject>> slots;
        size_t next = 0;  // the oldest slot once the ring is full
        int capacity = kDefaultCapacity;
    };

    Ring& RingOf(std::string_view templateName);
    GameObject* Create(const std::string& templateName, Vector3 position, Quaternion rotation,
                       Transform* parent);
    static void Place(GameObject& copy, Vector3 position, Quaternion rotation, Transform* parent);
    static void Restart(GameObject& copy);

    Engine& m_engine;
    std::unordered_map<std::string, Ring, NameHash, std::equal_to<>> m_rings;
    int64_t m_created = 0;
    int64_t m_reused = 0;
};

}  // namespace platform
