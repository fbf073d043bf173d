#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/Text.h"

// A Sniper level button, named with its level number. Each time it is shown it locks or
// unlocks itself from the stored "LEVEL_Sniper".
class LevelItem : public platform::Behaviour {
public:
    int32_t level = 0;                    // from the object's name at wake-up
    platform::Ref<platform::Text> stars;  // optional: the best stars won on this level

    void Awake() override;
    void OnEnable() override;

    static void Reflect(platform::TypeBuilder<LevelItem>& t) {
        t.Field("stars", &LevelItem::stars);
    }
};
