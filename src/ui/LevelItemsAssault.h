#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/Text.h"

// An Assault level button, named with its level number. It locks or unlocks itself from the
// stored "LEVEL_Assault" once, when it first starts, and keeps that state for the scene.
class LevelItemsAssault : public platform::Behaviour {
public:
    int32_t level = 0;                    // from the object's name at wake-up
    platform::Ref<platform::Text> stars;  // optional: the best stars won on this level

    void Awake() override;
    void Start() override;

    static void Reflect(platform::TypeBuilder<LevelItemsAssault>& t) {
        t.Field("stars", &LevelItemsAssault::stars);
    }
};
