/*
 * Runs the countdown as a coroutine that reads the remaining time and the pause flag afresh on
 * each pass, so both can be changed while it runs. The time must be set before StartTime, as 0
 * ends the loop at once.
 */
#include "game/Timer.h"

#include "game/GameController.h"
#include "game/GameManager.h"
#include "game/TimeFormat.h"

void Timer::Awake() {
    GameManager::TIMER = this;
    m_GUITimer = GetComponent<platform::Text>();
}

platform::Routine Timer::StartTime() {
    // The time the mission starts with shows at once, not the scene's "00:00" for a second.
    if (m_GUITimer)
        m_GUITimer->text = FormatMinutesSeconds(m_RemainingTime);
    while (m_RemainingTime > 0) {
        co_await platform::WaitForSeconds{1};
        // A pause skips only the subtraction; the text and the event still go out.
        if (!m_IsPause)
            m_RemainingTime -= 1;
        if (m_GUITimer)
            m_GUITimer->text = FormatMinutesSeconds(m_RemainingTime);
        engine().events().Emit({{"ev", "timer"}, {"remaining", m_RemainingTime}});
        GameManager* game = GameManager::Require(*this);
        if (game == nullptr)
            co_return;
        // Whole seconds land exactly on 0 (2, 1, 0), but 2.5 would go 1.5, 0.5, -0.5 and miss this
        // test.
        if (m_RemainingTime == 0 && game->gameStatus == GAME_STATUS::GAME_PLAY &&
            GameManager::CONTROLLER) {
            engine().events().Emit({{"ev", "timeout"}});
            StartCoroutine(GameManager::CONTROLLER->GameOver());
        }
    }
}
