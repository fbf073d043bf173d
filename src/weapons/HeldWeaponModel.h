#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeBuilder.h"

namespace Kestrune {

// Puts a gun's model into the hand of the first-person arms it sits under and lets the arms'
// animator play both: the gun's object goes under the arms' `bone` (keeping its local
// placement), the gun's own animator (which its ModelInstance made) is removed, the gun's
// clips are added to the arms' animator and `controller` is given to it, so one state machine
// moves the hands and the gun's magazine, action and muzzle together.
//
//   {"name": "GunModel", "components": [{"type": "ModelInstance", "model": "weapons/pistol"},
//     {"type": "HeldWeaponModel", "bone": "WeaponHand", "controller": "animators/weapon_pistol"}]}
//
// `muzzle` (the attack point and its flash, outside the arms) is put on the gun's `muzzleBone`
// after every animation step, in position only: the shots start at the animated barrel's tip
// and keep the weapon's aim line (the screen's centre), whatever the clip does to the barrel,
// and the spread turns the muzzle freely in its own frame. The animator would write a bone's
// rest pose over that turn, which is why the muzzle is not a child of the bone.
//
// Joining runs once, at Start (after every ModelInstance below the weapon has made its bones).
// Without arms above it, or without the bone, it says so once and leaves the gun where it is; a
// model that did not load is left alone (the library has reported it).
//
// Cost: one walk of the arms' bones and one rebinding of their animator, once; then one
// transform write a frame.
class HeldWeaponModel : public platform::Behaviour {
public:
    std::string bone = "WeaponHand";
    std::string controller;  // animator controller asset for the arms; "" keeps theirs
    platform::Ref<platform::Transform> muzzle;  // optional; follows the bone below
    std::string muzzleBone = "Muzzle";

    bool held() const { return m_held; }

    void Start() override;
    void LateUpdate() override;

    static void Reflect(platform::TypeBuilder<HeldWeaponModel>& t);

private:
    bool m_held = false;
    platform::Ref<platform::Transform> m_muzzleBone;
};

}  // namespace Kestrune
