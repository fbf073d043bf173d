/*
 * Casts a ray each frame and recolours the crosshair's images by what it meets. Start gathers the
 * images and one colour to go back to, and Update and SameFunction both paint through Paint. They
 * share the flag weird, so the way back to the old colour is painted once, not on every frame off
 * target.
 */
#include "game/ManageColor.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

void ManageColor::Start() {
    if (!Crosshair)
        return;
    images.clear();
    for (platform::Image* image :
         Crosshair->gameObject().GetComponentsInChildren<platform::Image>())
        images.push_back(image);
    // The first image's colour stands for them all: when the tint goes, every image gets this one
    // colour.
    if (!images.empty() && images.front())
        tempColor = images.front()->color;
}

void ManageColor::Update() {
    if (!firePoint)
        return;
    platform::RaycastHit hit;
    const platform::Vector3 direction = transform().TransformDirection(firePoint->forward());
    const bool onEnemy =
        platform::Physics::Raycast(engine(), firePoint->position(), direction, hit) &&
        hit.collider() != nullptr &&
        (hit.collider()->gameObject().CompareTag("Body_Col") ||
         hit.collider()->gameObject().CompareTag("Head_Col"));
    if (onEnemy) {
        weird = true;
        Paint(changeColor);
    } else if (weird) {
        weird = false;
        Paint(tempColor);
    }
}

void ManageColor::SameFunction() {
    if (weird) {
        weird = false;
        Paint(tempColor);
    }
}

void ManageColor::Paint(platform::Color color) {
    for (const auto& image : images) {
        if (image)
            image->color = color;
    }
}

void ManageColor::Reflect(platform::TypeBuilder<ManageColor>& t) {
    t.Field("firePoint", &ManageColor::firePoint)
        .Field("Crosshair", &ManageColor::Crosshair)
        .Field("images", &ManageColor::images)
        .Field("changeColor", &ManageColor::changeColor)
        .Field("tempColor", &ManageColor::tempColor)
        .Field("weird", &ManageColor::weird)
        .Method("SameFunction", &ManageColor::SameFunction);
}
