#pragma once

#include <vector>

#include "game/GameEnums.h"
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "ui/UIScreen.h"

// The screen manager of a scene: shows one registered screen at a time.
class UIManager : public platform::Behaviour {
public:
    std::vector<platform::Ref<UIScreen>> UI_LIST;

    SCREEN_NAME CurrentScreen() const { return m_CurrentScreen; }
    SCREEN_NAME LastScreen() const { return m_LastScreen; }

    void Awake() override;
    void Start() override;

    // Hides the current screen and shows `screen`. A name no screen is registered under is
    // reported and changes nothing.
    void Show(SCREEN_NAME screen);
    // The first registered screen with that name, or nullptr.
    UIScreen* GetUI(SCREEN_NAME screen) const;
    // The same, as its concrete class; nullptr (and an error in the log) when it is not a T.
    template <class T>
    T* GetUI(SCREEN_NAME screen) const {
        UIScreen* found = GetUI(screen);
        if (found == nullptr)
            return nullptr;
        T* typed = dynamic_cast<T*>(found);
        if (typed == nullptr)
            ReportWrongClass(screen);
        return typed;
    }

    static void Reflect(platform::TypeBuilder<UIManager>& t) {
        t.Field("UI_LIST", &UIManager::UI_LIST).Method("Show", &UIManager::ShowByName);
    }

private:
    void ShowByName(std::string name);
    void ReportWrongClass(SCREEN_NAME screen) const;

    SCREEN_NAME m_CurrentScreen = SCREEN_NAME::MAIN_MENU;
    SCREEN_NAME m_LastScreen = SCREEN_NAME::MAIN_MENU;
};
