#pragma once

#include "ui/UIScreen.h"

// A screen of the mode-selection family with no behaviour of its own.
class ModeSelection : public UIScreen {
public:
    static void Reflect(platform::TypeBuilder<ModeSelection>& t) { t.Base<UIScreen>(); }
};
