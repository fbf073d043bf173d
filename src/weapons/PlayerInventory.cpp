/*
 * Keeps two records of the weapons: the slots of inventoryGroups say what the player owns, and the
 * active flags of the weapon objects under fpsCamera say what is in hand. WeaponIdentifier links
 * an object to its asset, and objects are matched by the asset's id. Adding and dropping change
 * the slots at once, while the objects follow in coroutines that raise isSelect and wait.
 * GetActiveWeapon reads the objects, so during such a wait it can still report the old weapon.
 */
#include "weapons/PlayerInventory.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "player/InputManager.h"
#include "weapons/WeaponIdentifier.h"

namespace Kestrune {

namespace {

constexpr float kPutAwayTime = 0.1f;  // isSelect is up this long at the start of a switch
constexpr float kTakeOutTime = 0.2f;  // then the old weapon stays this much longer
constexpr float kDropTime = 0.3f;     // a drop and a put-away act after this
constexpr float kDropDistance = 1;    // metres in front of the camera
constexpr float kDropImpulse = 0.5f;  // along the camera's forward

// Both references are tested first, so an empty slot never matches an empty weapon.
bool Holds(const WeaponCompartment& slot, const platform::AssetRef<Weapon>& weapon) {
    return slot.weapon && weapon && slot.weapon == weapon;
}

std::string KeyName(int key) {
    // Printable ASCII without the space: 49 gives "1", while 32 gives "key 32".
    if (key > 32 && key < 127)
        return std::string(1, static_cast<char>(key));
    return "key " + std::to_string(key);
}

}  // namespace

void PlayerInventory::Update() {
    platform::Input* input = engine().GetSubsystem<platform::Input>();
    if (input != nullptr && input->anyKeyDown()) {
        SelectByKeys();
        // A lastWeaponKey of 0 means no such key is assigned.
        if (lastWeaponKey != 0 && input->GetKeyDown(lastWeaponKey))
            SelectLastWeapon();
    }
    const InputManager* actions = InputManager::Instance.get();
    // Asked outside the key test above, because this action comes from InputManager and not from a
    // key read here.
    if (actions != nullptr && actions->Drop()) {
        if (platform::AssetRef<Weapon> held = ActiveWeaponAsset())
            DropWeapon(held);
    }
}

void PlayerInventory::SelectByKeys() {
    // Dereferenced without a test: Update calls this only after it has found the input subsystem.
    platform::Input& input = *engine().GetSubsystem<platform::Input>();
    // Every pressed slot starts its switch: two keys in one frame give two switches.
    for (const InventoryGroup& group : inventoryGroups) {
        for (const WeaponCompartment& slot : group.weaponCompartment) {
            if (slot.key == 0 || !input.GetKeyDown(slot.key) || !slot.weapon)
                continue;
            engine().log().Info(KeyName(slot.key));
            SelectWeapon(slot.weapon);
        }
    }
}

// The id is looked up in the slots, so a last weapon that has since been dropped selects nothing.
void PlayerInventory::SelectLastWeapon() {
    if (platform::AssetRef<Weapon> last = FindInSlots(m_lastWeaponId))
        SelectWeapon(last);
}

platform::AssetRef<Weapon> PlayerInventory::FindInSlots(const std::string& id) const {
    if (id.empty())
        return {};
    for (const InventoryGroup& group : inventoryGroups) {
        for (const WeaponCompartment& slot : group.weaponCompartment) {
            if (slot.weapon && slot.weapon->id == id)
                return slot.weapon;
        }
    }
    return {};
}

void PlayerInventory::AddWeapon(platform::AssetRef<Weapon> weapon) {
    if (!weapon)
        return;
    for (InventoryGroup& group : inventoryGroups) {
        if (group.name != weapon->group)
            continue;
        for (WeaponCompartment& slot : group.weaponCompartment) {
            if (!slot.weapon) {
                // The slot keeps its key, because the key belongs to the place in the group and
                // not to the weapon in it.
                slot = WeaponCompartment{weapon, slot.key};
                return;
            }
        }
        // Reached when this group has no free slot. True means the matter is settled, even if
        // nothing was added; false moves on to the next group of the same name.
        if (ExchangeInFullGroup(group, weapon))
            return;
    }
}

// Unlike AddWeapon this never exchanges or drops anything: with no free slot in any matching group
// it returns false and changes nothing.
bool PlayerInventory::PutInFreeSlot(const platform::AssetRef<Weapon>& weapon) {
    if (!weapon)
        return false;
    for (InventoryGroup& group : inventoryGroups) {
        if (group.name != weapon->group)
            continue;
        for (WeaponCompartment& slot : group.weaponCompartment) {
            if (!slot.weapon) {
                slot.weapon = weapon;
                return true;
            }
        }
    }
    return false;
}

// Empties every slot that holds the weapon, then hides its object at once, with no wait and no
// copy dropped in the world.
void PlayerInventory::RemoveFromSlots(const platform::AssetRef<Weapon>& weapon) {
    for (InventoryGroup& group : inventoryGroups) {
        for (WeaponCompartment& slot : group.weaponCompartment) {
            if (Holds(slot, weapon))
                slot.weapon = nullptr;
        }
    }
    if (weapon)
        DeactivateWeapon(weapon->id);
}

// Compares by id, so another asset with the same id counts as present; Holds compares the
// references themselves.
bool PlayerInventory::InSlots(const platform::AssetRef<Weapon>& weapon) const {
    return weapon && FindInSlots(weapon->id);
}

bool PlayerInventory::ExchangeInFullGroup(InventoryGroup& group,
                                          const platform::AssetRef<Weapon>& weapon) {
    const platform::AssetRef<Weapon> held = ActiveWeaponAsset();
    if (!held)
        return true;  // a full group and nothing in hand: nothing is added
    if (held->group == group.name) {
        // The held weapon falls to the ground and the new one takes its slot.
        for (WeaponCompartment& slot : group.weaponCompartment) {
            if (Holds(slot, held)) {
                slot = WeaponCompartment{weapon, slot.key};
                StartCoroutine(OnElementDrop(held));
                return true;
            }
        }
        return false;  // another group of the same name may hold it
    }
    // A group without slots also counts as full in AddWeapon, and back() on an empty vector is
    // undefined.
    if (group.weaponCompartment.empty())
        return false;
    // The hand holds a weapon of another group: the group's last weapon makes room and is
    // dropped, so nothing leaves the inventory without a copy in the world.
    WeaponCompartment& last = group.weaponCompartment.back();
    // Copied before the next line overwrites the slot, since `last` refers to the slot itself. The
    // group is full here, so this is a real weapon.
    const platform::AssetRef<Weapon> replaced = last.weapon;
    last = WeaponCompartment{weapon, last.key};
    StartCoroutine(OnElementDrop(replaced));
    return true;
}

void PlayerInventory::DropWeapon(platform::AssetRef<Weapon> weapon) {
    if (!weapon)
        return;
    for (InventoryGroup& group : inventoryGroups) {
        if (group.name != weapon->group)
            continue;
        for (WeaponCompartment& slot : group.weaponCompartment) {
            if (Holds(slot, weapon)) {
                // The slot is free from this moment, but the object stays in hand until
                // OnElementDrop has waited kDropTime. Only the first slot that matches is emptied.
                slot = WeaponCompartment{nullptr, slot.key};
                StartCoroutine(OnElementDrop(weapon));
                return;
            }
        }
    }
}

// Built afresh at each call, in child order, so weapon objects added under the camera count at
// once. Without a camera the list is empty.
std::vector<platform::Transform*> PlayerInventory::WeaponObjects() const {
    std::vector<platform::Transform*> result;
    if (!fpsCamera)
        return result;
    for (platform::Transform* child : fpsCamera->children()) {
        if (child->CompareTag("Weapon"))
            result.push_back(child);
    }
    return result;
}

const Weapon* PlayerInventory::AssetOf(const platform::Transform& weaponObject) {
    const auto* identifier = weaponObject.GetComponent<WeaponIdentifier>();
    return identifier != nullptr ? identifier->weapon.get() : nullptr;
}

void PlayerInventory::ActivateWeapon(const std::string& id) {
    for (platform::Transform* object : WeaponObjects()) {
        const Weapon* asset = AssetOf(*object);
        // Shows the matching object and hides the others in one pass, so an id that no object
        // carries leaves the hands empty.
        object->gameObject().SetActive(asset != nullptr && asset->id == id);
    }
    engine().events().Emit({{"ev", "weapon"}, {"id", id}});
}

void PlayerInventory::DeactivateWeapon(const std::string& id) {
    for (platform::Transform* object : WeaponObjects()) {
        const Weapon* asset = AssetOf(*object);
        if (asset != nullptr && asset->id == id)
            object->gameObject().SetActive(false);
    }
}

void PlayerInventory::DeactivateAllWeapons() {
    for (platform::Transform* object : WeaponObjects())
        object->gameObject().SetActive(false);
}

void PlayerInventory::DeactivateActiveWeapon() {
    StartCoroutine(DeactivateActiveWeaponHandler());
}

void PlayerInventory::SelectWeapon(platform::AssetRef<Weapon> weapon) {
    if (weapon)
        StartCoroutine(OnSelectWeapon(std::move(weapon)));
}

platform::Transform* PlayerInventory::GetWeapon(const std::string& id) const {
    for (platform::Transform* object : WeaponObjects()) {
        const Weapon* asset = AssetOf(*object);
        if (asset != nullptr && asset->id == id)
            return object;
    }
    return nullptr;
}

platform::Transform* PlayerInventory::GetWeapon(int index) const {
    if (!fpsCamera || index < 0 || index >= fpsCamera->childCount())
        return nullptr;
    return fpsCamera->GetChild(index);
}

platform::Transform* PlayerInventory::GetActiveWeapon() const {
    for (platform::Transform* object : WeaponObjects()) {
        // activeSelf reads the object's own flag, the one SetActive changes here. If several are
        // active, the first child wins.
        if (object->gameObject().activeSelf())
            return object;
    }
    return nullptr;
}

platform::AssetRef<Weapon> PlayerInventory::ActiveWeaponAsset() const {
    platform::Transform* active = GetActiveWeapon();
    if (active == nullptr)
        return {};
    const auto* identifier = active->GetComponent<WeaponIdentifier>();
    return identifier != nullptr ? identifier->weapon : platform::AssetRef<Weapon>{};
}

platform::Routine PlayerInventory::OnSelectWeapon(platform::AssetRef<Weapon> weapon) {
    // Noted before the waits, while the old weapon is still active. Going from A to B stores A,
    // and going back stores B, so the last-weapon key swaps between the two. Choosing the weapon
    // already held, or choosing with empty hands, leaves the stored id alone.
    if (const platform::AssetRef<Weapon> held = ActiveWeaponAsset(); held && held->id != weapon->id)
        m_lastWeaponId = held->id;
    // isSelect is up from 0 to 0.1 s, and the objects are swapped at 0.3 s. The weapon is taken by
    // value, so the coroutine keeps its own reference across both waits.
    isSelect = true;
    co_await platform::WaitForSeconds{kPutAwayTime};
    isSelect = false;
    co_await platform::WaitForSeconds{kTakeOutTime};
    ActivateWeapon(weapon->id);
}

platform::Routine PlayerInventory::DeactivateActiveWeaponHandler() {
    isSelect = true;
    co_await platform::WaitForSeconds{kDropTime};
    // The objects are listed after the wait, so this hides whatever is active then, not what was
    // held when the call was made.
    for (platform::Transform* object : WeaponObjects()) {
        if (object->gameObject().activeSelf())
            object->gameObject().SetActive(false);
    }
}

platform::Routine PlayerInventory::OnElementDrop(platform::AssetRef<Weapon> weapon) {
    isSelect = true;
    co_await platform::WaitForSeconds{kDropTime};
    // Hidden before the tests below, so a weapon without a drop template, or one whose copy cannot
    // be made, still leaves the hand.
    if (platform::Transform* object = GetWeapon(weapon->id))
        object->gameObject().SetActive(false);
    if (!fpsCamera || weapon->drop.empty())
        co_return;
    // Read after the wait, so the copy appears one metre ahead of where the camera looks now and
    // is pushed the same way.
    const platform::Vector3 forward = fpsCamera->forward();
    platform::GameObject* dropped =
        engine().Instantiate(weapon->drop, fpsCamera->position() + forward * kDropDistance,
                             platform::Quaternion::Identity());
    if (dropped == nullptr)
        co_return;
    if (auto* body = dropped->GetComponent<platform::Rigidbody>())
        body->AddForce(forward * kDropImpulse, platform::ForceMode::Impulse);
    // Sent only once a copy exists in the world; the early returns above emit nothing.
    engine().events().Emit({{"ev", "drop"}, {"id", weapon->id}});
}

void PlayerInventory::Reflect(platform::TypeBuilder<PlayerInventory>& t) {
    t.Field("fpsCamera", &PlayerInventory::fpsCamera)
        .Field("inventoryGroups", &PlayerInventory::inventoryGroups)
        .Field("isSelect", &PlayerInventory::isSelect)
        .Field("lastWeaponKey", &PlayerInventory::lastWeaponKey)
        .Method("DeactivateAllWeapons", &PlayerInventory::DeactivateAllWeapons)
        .Method("DeactivateActiveWeapon", &PlayerInventory::DeactivateActiveWeapon);
}

}  // namespace Kestrune
