/*
 * Checks that stored look, aim and assist settings scale the camera's X sensitivity, and that
 * absent ones leave it alone. Each row writes its preferences, builds a fresh range, holds or
 * releases the sight key, then compares the sensitivity with a base of 2 times the expected
 * factor. For example, look 150 gives 3.0, and full assist over an enemy gives 0.8.
 */
#include "AttackFixture.h"
#include "weapons/AimSettings.h"

namespace {

class AimSettingsTest : public AttackFixture {
protected:
    float Sensitivity() { return controller().MouseLook().XSensitivity; }
};

TEST_F(AimSettingsTest, StoredSettingsScaleTheLookAndMissingOnesChangeNothing) {
    struct Case {
        int look, aim, assist;  // -1: not stored
        bool aiming, enemy;
        float factor;
        const char* what;
    };
    const Case cases[] = {
        {-1, -1, -1, false, true, 1, "nothing stored: the scene's sensitivity"},
        {-1, -1, -1, true, false, 1, "nothing stored, aiming"},
        {150, -1, -1, false, false, 1.5f, "look sensitivity"},
        {150, 50, -1, true, false, 0.5f, "aim sensitivity replaces it while aiming"},
        {100, 100, 100, false, true, 0.4f, "full assist over an enemy"},
        {100, 100, 50, false, true, 0.7f, "half assist"},
        {100, 100, 100, false, false, 1, "assist with no enemy under the centre"},
        {1000, -1, -1, false, false, 4, "too high: clamped"},
    };
    for (const Case& c : cases) {
        // Rows mark a setting as absent with -1, so values left from the previous row must go
        // first.
        prefs->store().DeleteAll();
        if (c.look >= 0)
            prefs->SetInt(Kestrune::AimSettings::kLookKey, c.look);
        if (c.aim >= 0)
            prefs->SetInt(Kestrune::AimSettings::kAimKey, c.aim);
        if (c.assist >= 0)
            prefs->SetInt(Kestrune::AimSettings::kAssistKey, c.assist);
        Range(c.enemy ? Target("Red", "RedTeamAI", 6) : "");
        const float base = 2;  // the player template's
        input->QueueKey(kSightKey, c.aiming);
        Frames(2);
        EXPECT_NEAR(Sensitivity(), base * c.factor, 1e-4f) << c.what;
        // Released here so the next row starts without aiming.
        input->QueueKey(kSightKey, false);
        Frames(1);
    }
}

}  // namespace
