/*
 * Walks through the weapons under the player's camera and checks that the content behind each one
 * fits together. A weapon must name an existing inventory group and have an id of its own, and its
 * pickup, created in the scene, must lead back to the same id so that dropping and picking up
 * gives the same weapon.
 */
#include <set>

#include "WeaponsFixture.h"

namespace {

// The player's weapons as the content build writes them.
class WeaponContentTest : public WeaponsFixture {};

TEST_F(WeaponContentTest, EveryHeldWeaponHasAGroupAPickupOfItselfAndItsOwnId) {
    World();
    std::set<std::string> groups, ids;
    for (const Kestrune::InventoryGroup& g : inventory().GetGroups())
        groups.insert(g.name);
    for (platform::Transform* object : inventory().fpsCamera->children()) {
        // The camera holds other children too, so only those with the tag are checked.
        if (!object->CompareTag("Weapon"))
            continue;
        const std::string name = object->gameObject().name();
        const auto* identifier = object->GetComponent<Kestrune::WeaponIdentifier>();
        ASSERT_TRUE(identifier != nullptr && identifier->Weapon()) << name;
        const Kestrune::Weapon& weapon = *identifier->Weapon();
        EXPECT_EQ(weapon.Id().size(), 36u) << name;
        // insert reports false when the id is already in the set, which exposes two weapons
        // sharing one.
        EXPECT_TRUE(ids.insert(weapon.Id()).second) << name << " shares its id";
        EXPECT_TRUE(groups.count(weapon.Group())) << name << " fits no inventory group";
        EXPECT_EQ(object->gameObject().layer(), 10) << name << " is drawn by the weapon camera";

        platform::GameObject* drop =
            engine.Instantiate(weapon.Drop(), {0, 3, 5}, platform::Quaternion::Identity());
        ASSERT_NE(drop, nullptr) << name << ": " << errors;
        const auto* dropped = drop->GetComponent<Kestrune::WeaponIdentifier>();
        ASSERT_NE(dropped, nullptr) << name;
        EXPECT_EQ(dropped->Weapon()->Id(), weapon.Id()) << name << "'s drop is another weapon";
        EXPECT_TRUE(drop->CompareTag("Weapon")) << name << "'s drop cannot be found";
        EXPECT_NE(drop->GetComponent<platform::Rigidbody>(), nullptr) << name;
    }
    // Also guards the loop itself: if no child carried the tag, it would have checked nothing and
    // passed.
    EXPECT_EQ(ids.size(), 7u) << "five guns, a grenade and a knife";
}

}  // namespace
