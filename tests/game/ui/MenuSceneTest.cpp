#include "MenuFixture.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayout.h"

namespace {

using MenuSceneTest = MenuFixture;

// Every panel the menus switch on covers the whole screen with an opaque image, so no panel
// shows another through it.
TEST_F(MenuSceneTest, EveryPanelIsOpaqueAndCoversTheScreen) {
    LoadMenu();
    for (const char* panel : {"MainMenu", "ModeSelection", "LevelSelection", "Armory",
                              "Armory/Dialogue", "Briefing", "Loading"}) {
        SCOPED_TRACE(panel);
        platform::GameObject* o = Object(panel);
        ASSERT_NE(o, nullptr);
        const auto* image = o->GetComponent<platform::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->color.a, 1);
        const auto* rect = o->GetComponent<platform::RectTransform>();
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(rect->anchorMin, platform::Vector2(0, 0));
        EXPECT_EQ(rect->anchorMax, platform::Vector2(1, 1));
        EXPECT_EQ(rect->sizeDelta, platform::Vector2(0, 0));
    }
}

// Buttons are drawn from the rounded panel sliced, never stretched, and are big enough for a
// thumb on both screen shapes.
TEST_F(MenuSceneTest, ButtonsAreSlicedPanelsAThumbCanHit) {
    LoadMenu();
    std::vector<platform::Button*> buttons;
    for (platform::Transform* root : engine.activeScene()->roots()) {
        for (platform::Button* b :
             root->gameObject().GetComponentsInChildren<platform::Button>(true))
            buttons.push_back(b);
    }
    ASSERT_GT(buttons.size(), 80u) << "72 level buttons and the screens' own";
    for (platform::Button* b : buttons) {
        const std::string& name = b->gameObject().name();
        SCOPED_TRACE(name);
        const auto* image = b->GetComponent<platform::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->sprite, "panel");
        EXPECT_EQ(image->type, platform::ImageType::Sliced);
        for (platform::Vector2 screen : {platform::Vector2{1280, 720}, {2400, 1080}}) {
            const auto e = platform::UILayout::Locate(b->gameObject(), screen);
            ASSERT_TRUE(e.has_value());
            // 72 units is about 11 mm on a 6.5 inch phone at 2400x1080.
            EXPECT_GE(e->screenRect.height, 72 * e->canvasScale - 0.01f);
            EXPECT_GE(e->screenRect.width, 72 * e->canvasScale - 0.01f);
        }
    }
}

}  // namespace
