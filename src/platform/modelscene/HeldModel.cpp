/*
 * Moves this object from its place in the scene onto a bone of the nearest Animator above it, then
 * hands that animator the model's clips and, if one is named, the controller. Start does all of
 * this once and reads ModelInstance::shown(), so the instance's Awake must have run before it.
 * When the bone is missing, Start leaves early, m_tipBone stays null and LateUpdate has nothing to
 * do.
 */
#include "platform/modelscene/HeldModel.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/modelscene/ModelInstance.h"
#include "platform/modelscene/ModelLibrary.h"

namespace platform {

void HeldModel::Start() {
    const auto* model = GetComponent<ModelInstance>();
    if (model == nullptr || !model->shown())
        return;
    // The search starts at the parent, so this object's own Animator is not taken for the carrier.
    Transform* up = transform().parent();
    Animator* carrier = up ? up->gameObject().GetComponentInParent<Animator>() : nullptr;
    const int index = carrier ? carrier->skeleton().Find(bone) : -1;
    Transform* hand = index >= 0 ? carrier->skeleton().bone(index).transform.get() : nullptr;
    if (hand == nullptr) {
        engine().log().Warning(gameObject().path() + ": HeldModel: no carrier with a bone \"" +
                               bone + "\" above it; it stays where it is");
        return;
    }
    const Vector3 p = transform().localPosition();
    const Quaternion r = transform().localRotation();
    transform().SetParent(hand, false);
    transform().SetLocalPosition(p);
    transform().SetLocalRotation(r);

    // The model's bones become the carrier's.
    if (auto* own = GetComponent<Animator>())
        engine().DestroyImmediate(own);
    // The ModelInstance has already asked for this name, so Get answers from its map without
    // reading the file.
    if (auto* library = engine().GetSubsystem<ModelLibrary>()) {
        if (const auto loaded = library->Get(model->model)) {
            for (const auto& clip : loaded->model.clips)
                carrier->AddClip(clip);
        }
    }
    // This comes after the reparenting and the added clips, and before tipBone is looked up,
    // because that bone hangs in the hierarchy just moved.
    carrier->Rebind();
    auto* system = engine().GetSubsystem<AnimationSystem>();
    if (!controller.empty() && system != nullptr)
        carrier->SetController(system->LoadController(controller));
    m_held = true;
    const int at = carrier->skeleton().Find(tipBone);
    if (at >= 0)
        m_tipBone = carrier->skeleton().bone(at).transform;
    else if (tip)
        engine().log().Warning(gameObject().path() + ": HeldModel: the model has no bone \"" +
                               tipBone + "\" for its tip");
    // Places the tip at once instead of leaving it at its scene position until the next
    // LateUpdate.
    LateUpdate();
}

void HeldModel::LateUpdate() {
    if (tip && m_tipBone)
        tip->SetPosition(m_tipBone->position());
}

void HeldModel::Reflect(TypeBuilder<HeldModel>& t) {
    t.Field("bone", &HeldModel::bone)
        .Field("controller", &HeldModel::controller)
        .Field("tip", &HeldModel::tip)
        .Field("tipBone", &HeldModel::tipBone);
}

}  // namespace platform
