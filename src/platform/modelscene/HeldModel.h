#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeBuilder.h"

namespace platform {

// A model carried in the hand of the model above it (a gun in the first-person arms or in a
// soldier's hand), both played by the carrier's animator. At Start (after every ModelInstance
// has made its bones) its object goes under the carrier's `bone`, keeping its local placement;
// the animator its own ModelInstance made is removed (it would keep the carrier's animator out
// of these bones and fight it over them), its model's clips are added to the carrier's
// animator and `controller`, when given, becomes the carrier's: one state machine then moves
// the hands and the gun's magazine, action and muzzle together.
//
//   {"name": "GunModel", "components": [{"type": "ModelInstance", "model": "weapons/pistol"},
//     {"type": "HeldModel", "bone": "WeaponHand", "controller": "animators/weapon_pistol"}]}
//
// `tip` (say a muzzle: where shots start and the flash shows), kept outside the carrier, is
// put on the model's `tipBone` after every animation step, in position only: it follows the
// animated barrel and keeps its own turn (the aim line, a spread). The animator writes every
// bone's pose each frame, which is why the tip is not a child of the bone.
//
// Without a carrier above it, or without the bone, it says so once and stays where it is; a
// model that did not load is left alone (the library has reported it).
//
// Cost: one rebinding of the carrier's animator, once; then one transform write a frame.
class HeldModel : public Behaviour {
public:
    std::string bone = "WeaponHand";
    std::string controller;  // animator controller asset for the carrier; "" keeps its own
    Ref<Transform> tip;      // optional
    std::string tipBone = "Muzzle";

    bool held() const { return m_held; }

    void Start() override;
    void LateUpdate() override;

    static void Reflect(TypeBuilder<HeldModel>& t);

private:
    bool m_held = false;
    Ref<Transform> m_tipBone;
};

}  // namespace platform
