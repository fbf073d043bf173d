#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/data/DataSceneBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UITypes.h"

using namespace platform;

namespace {

// A scaled element sits where its anchored position puts it and shrinks or grows about its
// pivot, as a level button does when it is chosen or a screen when it scales in. The canvas is
// 1280x720 at one unit a pixel.
TEST(UILayoutScaleTest, AnElementsOwnScaleSizesItAboutItsPivotWithoutMovingIt) {
    struct Case {
        const char* what;
        const char* rect;  // the element's RectTransform fields
        const char* scale;
        UIRect expected;
    } cases[] = {
        {"fixed size, centred", R"("sizeDelta":[200,100])", "[0.5,0.5,1]", {590, 335, 100, 50}},
        {"fixed size, moved",
         R"("sizeDelta":[200,100],"anchoredPosition":[200,100])",
         "[0.5,0.5,1]",
         {790, 435, 100, 50}},
        {"grown and moved",
         R"("sizeDelta":[100,100],"anchoredPosition":[-300,0])",
         "[2,2,1]",
         {240, 260, 200, 200}},
        {"stretched over the canvas",
         R"("anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0])",
         "[0.5,0.5,1]",
         {320, 180, 640, 360}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        engine.SetSceneBuilder(std::make_unique<DataSceneBuilder>());
        RegisterUITypes(engine.types());
        const std::string scene =
            R"({"name":"T","objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[
              {"name":"E","scale":)" +
            std::string(c.scale) + R"(,"components":[{"type":"RectTransform",)" + c.rect +
            R"(}]}]}]})";
        ASSERT_TRUE(engine.LoadSceneFromJson(scene));
        auto e = UILayout::Locate(*engine.Find("Canvas/E"), {1280, 720});
        ASSERT_TRUE(e.has_value());
        EXPECT_FLOAT_EQ(e->screenRect.x, c.expected.x);
        EXPECT_FLOAT_EQ(e->screenRect.y, c.expected.y);
        EXPECT_FLOAT_EQ(e->screenRect.width, c.expected.width);
        EXPECT_FLOAT_EQ(e->screenRect.height, c.expected.height);
    }
}

// A child of a scaled element follows its parent: its offset and size shrink with it.
TEST(UILayoutScaleTest, AChildOfAScaledElementShrinksWithIt) {
    Engine engine;
    engine.SetSceneBuilder(std::make_unique<DataSceneBuilder>());
    RegisterUITypes(engine.types());
    ASSERT_TRUE(engine.LoadSceneFromJson(
        R"({"name":"T","objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[
          {"name":"P","scale":[0.5,0.5,1],"components":[{"type":"RectTransform","sizeDelta":[400,400]}],
           "children":[{"name":"C","components":[{"type":"RectTransform","sizeDelta":[100,100],
                        "anchoredPosition":[100,0]}]}]}]}]})"));
    auto e = UILayout::Locate(*engine.Find("Canvas/P/C"), {1280, 720});
    ASSERT_TRUE(e.has_value());
    EXPECT_FLOAT_EQ(e->screenRect.center().x, 640 + 50);
    EXPECT_FLOAT_EQ(e->screenRect.width, 50);
}

}  // namespace

namespace {

// An expanded canvas keeps the whole reference area on screen, whatever the screen's shape.
TEST(UILayoutScaleTest, AnExpandedCanvasFitsTheWholeReferenceArea) {
    struct Case {
        Vector2 screen;
        float scale;
    } cases[] = {{{1280, 720}, 1}, {{2400, 1080}, 1.5f}, {{1600, 1200}, 1.25f}, {{640, 720}, 0.5f}};
    Canvas canvas;
    canvas.screenMatchMode = ScreenMatchMode::Expand;
    for (const Case& c : cases) {
        const float scale = UILayout::CanvasScale(canvas, c.screen);
        EXPECT_FLOAT_EQ(scale, c.scale);
        EXPECT_GE(c.screen.x / scale, 1280 - 0.01f);
        EXPECT_GE(c.screen.y / scale, 720 - 0.01f);
    }
}

}  // namespace
