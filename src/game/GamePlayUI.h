#pragma once

#include "platform/ui/Text.h"
#include "ui/UIScreen.h"

// The in-mission screen: the enemy counter (and, in a team match, the blue team's points).
class GamePlayUI : public UIScreen {
public:
    platform::Text* EnemiesUIText() const { return m_EnemiesUIText.get(); }
    platform::Text* FriendlyUIText() const { return m_FriendlyUIText.get(); }

    // First start: find the counters under "EnemiesCountFrame" and show the level's enemy count;
    // auto-fire is on at the start of every mission.
    void Start() override;

    static void Reflect(platform::TypeBuilder<GamePlayUI>& t) { t.Base<UIScreen>(); }

private:
    platform::Ref<platform::Text> m_EnemiesUIText;
    platform::Ref<platform::Text> m_FriendlyUIText;
};
