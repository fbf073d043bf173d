#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/Text.h"

// The menu's strip with the stored score, cash and play tokens, read again each time it shows.
class UITopBar : public platform::Behaviour {
public:
    platform::Ref<platform::Text> score;
    platform::Ref<platform::Text> coins;
    platform::Ref<platform::Text> Health;

    void Start() override { Refresh(); }
    void OnEnable() override { Refresh(); }

    static void Reflect(platform::TypeBuilder<UITopBar>& t) {
        t.Field("score", &UITopBar::score)
            .Field("coins", &UITopBar::coins)
            .Field("Health", &UITopBar::Health);
    }

private:
    void Refresh();
};
