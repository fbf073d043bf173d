/*
 * Fits the player's inventory to what the armory has sold, once, when the player wakes. Apply
 * reads ownership from the saved preferences, takes out the guns not bought, then places the
 * equipped gun, then the other owned ones, and at last activates the equipped gun. The order
 * matters because guns share the limited slots of their groups.
 */
#include "store/ArmoryLoadout.h"

#include "game/AppConstants.h"
#include "game/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "weapons/PlayerInventory.h"

// Gun numbers start at 1 and `owned` at 0. With guns 1 and 3 owned, 3 gives 3, while 2 (not owned)
// and 0 or 6 (out of range) give 1.
int32_t ArmoryLoadout::GunInHand(int32_t equipped, const std::vector<bool>& owned) {
    const bool known = equipped >= 1 && equipped <= static_cast<int32_t>(owned.size());
    return known && owned[static_cast<size_t>(equipped - 1)] ? equipped : 1;
}

void ArmoryLoadout::Awake() {
    const GameManager* game = GameManager::Instance(engine());
    if (game == nullptr || game->GameMode == GAME_MODE::Sniper)
        return;
    if (auto* inventory = GetComponent<Kestrune::PlayerInventory>())
        Apply(*inventory, game->selectedGun);
}

void ArmoryLoadout::Apply(Kestrune::PlayerInventory& inventory, int32_t equipped) {
    platform::PlayerPrefs& prefs = platform::PlayerPrefs::Of(engine());
    std::vector<bool> owned(guns.size());
    for (size_t i = 0; i < guns.size(); ++i) {
        // Gun 1 is the player's from the first launch, even before the first-run defaults.
        owned[i] = i == 0 || prefs.GetInt(AppConstants::Key(AppConstants::ASSAULT_IS_LOCKED_GUN,
                                                            static_cast<int>(i + 1))) == 1;
    }
    // Removal comes first so that the slots it frees can take the guns placed below.
    for (size_t i = 0; i < guns.size(); ++i) {
        if (guns[i] && !owned[i] && !CarriedAlways(guns[i]))
            inventory.RemoveFromSlots(guns[i]);
    }
    // `owned` is as long as `guns`, so the number returned is a valid position in `guns` unless
    // that list is empty, which is tested next.
    const int32_t inHand = GunInHand(equipped, owned);
    const platform::AssetRef<Kestrune::Weapon> held =
        guns.empty() ? nullptr : guns[static_cast<size_t>(inHand - 1)];
    // The gun in hand first: when its group has too few slots for every gun bought, it is the
    // one that is surely carried.
    if (held && !inventory.InSlots(held) && !inventory.PutInFreeSlot(held)) {
        engine().log().Warning("\"" + gameObject().path() + "\": no slot of group \"" +
                               held->group + "\" for the armory's gun " + std::to_string(inHand));
        return;
    }
    // The InSlots test keeps a gun that the inventory already holds from taking a second slot.
    for (size_t i = 0; i < guns.size(); ++i) {
        if (guns[i] && owned[i] && !inventory.InSlots(guns[i]))
            inventory.PutInFreeSlot(guns[i]);  // no room: left at the armory
    }
    // Done last, when the gun is known to sit in a slot.
    if (held)
        inventory.ActivateWeapon(held->id);
}

bool ArmoryLoadout::CarriedAlways(const platform::AssetRef<Kestrune::Weapon>& weapon) const {
    for (const auto& kept : carriedAlways) {
        if (kept == weapon)
            return true;
    }
    return false;
}

void ArmoryLoadout::Reflect(platform::TypeBuilder<ArmoryLoadout>& t) {
    t.Field("guns", &ArmoryLoadout::guns).Field("carriedAlways", &ArmoryLoadout::carriedAlways);
}
