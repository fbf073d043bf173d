/*
 * Moves four crosshair arms to a shape chosen by the held weapon's animation state. Start turns
 * each parameter row into target positions, and Update finds the weapon's animation system, passes
 * its state to Handler and hides the arms while the sight is used. Start must see the arms at
 * their scene positions, since every shape is scaled from them.
 */
#include "weapons/Crosshair.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "player/InputManager.h"
#include "weapons/PlayerInventory.h"
#include "weapons/WeaponAnimationSystem.h"

namespace Kestrune::UI {

namespace {

platform::Vector3 LocalOf(const platform::Ref<platform::Image>& arm) {
    return arm ? arm->transform().localPosition() : platform::Vector3::Zero();
}

void Glide(const platform::Ref<platform::Image>& arm, platform::Vector3 target, float step) {
    if (arm) {
        platform::Transform& t = arm->transform();
        t.SetLocalPosition(platform::Vector3::MoveTowards(t.localPosition(), target, step));
    }
}

}  // namespace

// An arm resting at (0, 10, 0) with force 1.5 gets the target (0, 15, 0). A missing arm counts as
// zero. Rows and shapes share an index, so the two lists must keep the same order.
void Crosshair::Start() {
    for (const CrosshairParam& row : crosshairParam) {
        crosshairVectors.push_back({LocalOf(up) * row.force, LocalOf(down) * row.force,
                                    LocalOf(left) * row.force, LocalOf(right) * row.force,
                                    platform::Vector3::Zero()});
    }
}

void Crosshair::Update() {
    const platform::Transform* weapon = inventory ? inventory->GetActiveWeapon() : nullptr;
    if (weapon == nullptr)
        return;
    // Drops the cached system while a selection is reported, so the lookup below takes it from the
    // active weapon and not from the one held before.
    if (inventory->IsSelect())
        weaponAnimationSystem = nullptr;
    if (!weaponAnimationSystem)
        weaponAnimationSystem = weapon->gameObject().GetComponent<WeaponAnimationSystem>();
    if (!weaponAnimationSystem)
        return;
    Handler(weaponAnimationSystem->ActiveState());
    const InputManager* input = InputManager::Instance.get();
    SetActive(!(input != nullptr && input->Sight()));
}

void Crosshair::Handler(const std::string& state) {
    // lastState changes only on arrival, so a new state keeps passing this check and the glide
    // goes on each frame. A state without a row moves nothing.
    if (state == lastState)
        return;
    const float dt = engine().time().deltaTime;
    for (size_t i = 0; i < crosshairParam.size() && i < crosshairVectors.size(); ++i) {
        if (crosshairParam[i].state != state)
            continue;
        const CrosshairVectors& shape = crosshairVectors[i];
        // At speed 200 and a frame of 0.02 seconds an arm moves at most 4 units; MoveTowards stops
        // at the target, so a long frame cannot overshoot.
        const float step = dt * crosshairParam[i].speed;
        Glide(up, shape.up, step);
        Glide(down, shape.down, step);
        Glide(left, shape.left, step);
        Glide(right, shape.right, step);
        // The limit is on a squared length: 1e-10 means within 0.00001 units.
        if ((LocalOf(up) - shape.up).sqrMagnitude() < 1e-10f)
            lastState = state;
    }
}

void Crosshair::SetActive(bool active) {
    for (const auto* arm : {&up, &down, &left, &right}) {
        if (*arm && (*arm)->gameObject().activeSelf() != active)
            (*arm)->gameObject().SetActive(active);
    }
}

void Crosshair::Reflect(platform::TypeBuilder<Crosshair>& t) {
    t.Field("inventory", &Crosshair::inventory)
        .Field("up", &Crosshair::up)
        .Field("down", &Crosshair::down)
        .Field("left", &Crosshair::left)
        .Field("right", &Crosshair::right)
        .Field("crosshairParam", &Crosshair::crosshairParam);
}

}  // namespace Kestrune::UI
