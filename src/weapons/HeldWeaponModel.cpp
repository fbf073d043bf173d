/*
 * Joins a gun to the arms in one pass at Start and afterwards copies one position a frame. Start
 * first checks for a shown model, an animator above and the named bone, and returns before it
 * changes anything if one is missing. Then it moves the gun under the hand, merges its clips into
 * the arms' animator and remembers the muzzle bone that LateUpdate follows.
 */
#include "weapons/HeldWeaponModel.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/modelscene/ModelInstance.h"
#include "platform/modelscene/ModelLibrary.h"

namespace Kestrune {

void HeldWeaponModel::Start() {
    const auto* model = GetComponent<platform::ModelInstance>();
    if (model == nullptr || !model->shown())
        return;
    // The search starts at the parent, so it cannot return the gun's own animator in place of the
    // arms'.
    platform::Transform* up = transform().parent();
    platform::Animator* arms =
        up ? up->gameObject().GetComponentInParent<platform::Animator>() : nullptr;
    const int index = arms ? arms->skeleton().Find(bone) : -1;
    platform::Transform* hand = index >= 0 ? arms->skeleton().bone(index).transform.get() : nullptr;
    if (hand == nullptr) {
        engine().log().Warning(gameObject().path() + ": HeldWeaponModel: no arms with a bone \"" +
                               bone + "\" above it; the gun stays where it is");
        return;
    }
    // Read before the move and written back after it: the same offset now counts from the hand
    // instead of the old parent.
    const platform::Vector3 p = transform().localPosition();
    const platform::Quaternion r = transform().localRotation();
    transform().SetParent(hand, false);
    transform().SetLocalPosition(p);
    transform().SetLocalRotation(r);

    // The gun's bones become the arms' bones: its own animator would stop the arms' one at
    // this object and fight it over the magazine.
    if (auto* own = GetComponent<platform::Animator>())
        engine().DestroyImmediate(own);
    if (auto* library = engine().GetSubsystem<platform::ModelLibrary>()) {
        if (const auto loaded = library->Get(model->model)) {
            for (const auto& clip : loaded->model.clips)
                arms->AddClip(clip);
        }
    }
    // Must follow the steps above: by now the gun's bones hang under the hand, its own animator is
    // gone and its clips are added.
    arms->Rebind();
    auto* system = engine().GetSubsystem<platform::AnimationSystem>();
    if (!controller.empty() && system != nullptr)
        arms->SetController(system->LoadController(controller));
    m_held = true;
    // The muzzle bone comes with the gun, so it is looked for in the arms' skeleton only after the
    // rebinding.
    const int tip = arms->skeleton().Find(muzzleBone);
    if (tip >= 0)
        m_muzzleBone = arms->skeleton().bone(tip).transform;
    else if (muzzle)
        engine().log().Warning(gameObject().path() + ": HeldWeaponModel: the model has no bone \"" +
                               muzzleBone + "\" for the muzzle");
    // Puts the muzzle on its bone at once instead of waiting for the next LateUpdate call.
    LateUpdate();
}

void HeldWeaponModel::LateUpdate() {
    if (muzzle && m_muzzleBone)
        muzzle->SetPosition(m_muzzleBone->position());
}

void HeldWeaponModel::Reflect(platform::TypeBuilder<HeldWeaponModel>& t) {
    t.Field("bone", &HeldWeaponModel::bone)
        .Field("controller", &HeldWeaponModel::controller)
        .Field("muzzle", &HeldWeaponModel::muzzle)
        .Field("muzzleBone", &HeldWeaponModel::muzzleBone);
}

}  // namespace Kestrune
