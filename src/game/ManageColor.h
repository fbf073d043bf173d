#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/Color.h"
#include "platform/ui/Image.h"

// Tints the crosshair while the aim is on an enemy's body or head.
//
// Cost: one ray cast a frame while firePoint is set, plus the crosshair's images on a change.
class ManageColor : public platform::Behaviour {
public:
    platform::Ref<platform::Transform> firePoint;  // where the aim ray starts
    platform::Ref<platform::Transform> Crosshair;  // the crosshair's images are under it
    std::vector<platform::Ref<platform::Image>> images;
    platform::Color changeColor = platform::Color::Red();
    platform::Color tempColor = platform::Color::White();  // the crosshair's own, from start
    bool weird = false;                                    // the tint is on

    void Start() override;
    void Update() override;
    // Takes the tint off.
    void SameFunction();

    static void Reflect(platform::TypeBuilder<ManageColor>& t);

private:
    void Paint(platform::Color color);
};
