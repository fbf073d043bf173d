/*
 * Publishes itself as GameManager::UI at wake-up, then opens the first screen in Start according
 * to gameStatus. Later changes come through Show, which finds the target in UI_LIST, hides the
 * last screen and activates the new one. UI_LIST has to be filled before Start runs.
 */
#include "ui/UIManager.h"

#include <string>

#include "game/GameManager.h"
#include "platform/core/EnumTable.h"

void UIManager::Awake() {
    GameManager::UI = this;
    m_CurrentScreen = SCREEN_NAME::MAIN_MENU;
    m_LastScreen = SCREEN_NAME::MAIN_MENU;
}

void UIManager::Start() {
    GameManager* game = GameManager::Require(*this);
    if (game == nullptr)
        return;
    Show(game->gameStatus == GAME_STATUS::BEGIN ? SCREEN_NAME::MAIN_MENU : SCREEN_NAME::GAME_PLAY);
}

UIScreen* UIManager::GetUI(SCREEN_NAME screen) const {
    // Empty entries are skipped, and with duplicate names the earliest wins.
    for (const auto& s : UI_LIST) {
        if (s && s->Name == screen)
            return s.get();
    }
    return nullptr;
}

void UIManager::ReportWrongClass(SCREEN_NAME screen) const {
    engine().log().Error("screen " + platform::EnumTable<SCREEN_NAME>::NameOf(screen) +
                         " is not of the class its caller expects");
}

void UIManager::Show(SCREEN_NAME screen) {
    UIScreen* next = GetUI(screen);
    if (next == nullptr) {
        engine().log().Error("cannot show " + platform::EnumTable<SCREEN_NAME>::NameOf(screen) +
                             ": no such screen is registered in scene \"" +
                             engine().activeScene()->name() + "\"");
        return;
    }
    // Both fields change before any screen is touched, so code run by the hiding or the activation
    // already sees the new current screen.
    m_LastScreen = m_CurrentScreen;
    m_CurrentScreen = next->Name;
    if (UIScreen* last = GetUI(m_LastScreen))
        last->HideScreen();
    engine().events().Emit(
        {{"ev", "screen"}, {"name", platform::EnumTable<SCREEN_NAME>::NameOf(screen)}});
    next->gameObject().SetActive(true);
}

void UIManager::ShowByName(std::string name) {
    if (auto screen = platform::EnumTable<SCREEN_NAME>::Parse(name)) {
        Show(*screen);
    } else {
        engine().log().Error("Show: \"" + name + "\" is not a screen name");
    }
}
