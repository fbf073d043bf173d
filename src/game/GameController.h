#pragma once

#include <vector>

#include "game/Level.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/data/TypeBuilder.h"

// The mission controller of a gameplay scene: starts the chosen level, places the player and
// starts the countdown; rates a won mission with stars.
class GameController : public platform::Behaviour {
public:
    std::vector<platform::Ref<Level>> levels;  // index = level number - 1

    void Awake() override;
    void Start() override;

    // The mission-complete routine: 2 s of grace, then, if still in play, stars by time left and
    // the won screen. The caller runs it.
    platform::Routine CompleteLevel();
    // The time-out routine: 2 s of grace, then, if still in play, the Game Over screen.
    platform::Routine GameOver();

    // Stars for `percentLeft` of the time limit: above 70 % 8, above 60 % 7 … above 10 % 2,
    // else 1. Every bound is exclusive.
    static int StarsFor(float percentLeft);
    // The level being played, or nullptr when currentLevel is outside the list.
    Level* CurrentLevel() const;

    static void Reflect(platform::TypeBuilder<GameController>& t) {
        t.Field("levels", &GameController::levels);
    }
};
