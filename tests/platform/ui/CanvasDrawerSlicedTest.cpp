/*
 * Loads a small JSON scene with one image, has CanvasDrawer build its draw list, and checks the
 * geometry through the distinct x, y, u and v values of the vertices. A sliced image with room for
 * all nine cells has four distinct edges per axis, and a plain quad has two. The tests vary the
 * rect and the screen size to show what the corner cells depend on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/data/DataSceneBuilder.h"
#include "platform/ui/CanvasDrawer.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UITypes.h"

using namespace platform;

namespace {

// One sliced "panel" image of the given size in canvas units at the centre of a 1280x720
// canvas (one canvas unit per pixel there).
class CanvasDrawerSlicedTest : public ::testing::Test {
public:
    Engine engine;

    void SetUp() override {
        // The builder and the UI types have to be in place before Draw loads a scene, whose JSON
        // names components such as Canvas and Image by type.
        engine.SetSceneBuilder(std::make_unique<DataSceneBuilder>());
        RegisterUITypes(engine.types());
    }

    // The x and y edges of the nine cells, in screen pixels, from left and from bottom.
    struct Cells {
        // Sorted ascending without duplicates, so index 0 is the left or bottom edge and, with
        // four edges, 1 and 2 are the inner borders.
        std::vector<float> xs, ys;
        std::vector<float> us, vs;
    };

    // Reloads the scene into the same engine, so a test can call it repeatedly with other sizes.
    // The size is in canvas units, while the result is in pixels of the given screen.
    Cells Draw(Vector2 size, Vector2 screen = {1280, 720}, std::string type = "Sliced") {
        const std::string scene =
            R"({"name":"T","objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[
              {"name":"Button","components":[{"type":"RectTransform","sizeDelta":[)" +
            std::to_string(size.x) + "," + std::to_string(size.y) +
            R"(]},{"type":"Image","sprite":"panel","imageType":")" + type + R"("}]}]}]})";
        EXPECT_TRUE(engine.LoadSceneFromJson(scene));
        UIDrawList list;
        CanvasDrawer::Build(engine, screen, list);
        Cells cells;
        // The empty result makes the callers' checks on the edge counts fail, and an ASSERT there
        // stops the test before it indexes into the lists.
        if (list.commands.size() != 1)
            return cells;
        for (const UIVertex& v : list.commands[0].triangles.vertices) {
            cells.xs.push_back(v.position.x);
            cells.ys.push_back(v.position.y);
            cells.us.push_back(v.uv.x);
            cells.vs.push_back(v.uv.y);
        }
        for (auto* edges : {&cells.xs, &cells.ys, &cells.us, &cells.vs}) {
            // std::unique drops only adjacent equals, hence the sort. Equality is exact, so cells
            // that meet must share the very same edge value or the count goes up.
            std::sort(edges->begin(), edges->end());
            edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
        }
        return cells;
    }
};

TEST_F(CanvasDrawerSlicedTest, CornersKeepTheirSizeAsTheRectGrows) {
    const float border = static_cast<float>(SpriteLibrary::BorderOf("panel"));
    // With no border there would be no corner cells to measure.
    ASSERT_GT(border, 0);
    struct Case {
        Vector2 size;
    } cases[] = {{{360, 70}}, {{900, 70}}, {{120, 300}}, {{1200, 600}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.x) + "x" + std::to_string(c.size.y));
        const Cells cells = Draw(c.size);
        ASSERT_EQ(cells.xs.size(), 4u);
        ASSERT_EQ(cells.ys.size(), 4u);
        EXPECT_FLOAT_EQ(cells.xs[1] - cells.xs[0], border);
        EXPECT_FLOAT_EQ(cells.xs[3] - cells.xs[2], border);
        EXPECT_FLOAT_EQ(cells.ys[1] - cells.ys[0], border);
        EXPECT_FLOAT_EQ(cells.ys[3] - cells.ys[2], border);
        EXPECT_FLOAT_EQ(cells.xs[3] - cells.xs[0], c.size.x);
        EXPECT_FLOAT_EQ(cells.ys[3] - cells.ys[0], c.size.y);
        // The corner cells show the sprite's whole corners, unstretched.
        const float borderUv = border / static_cast<float>(SpriteLibrary::kSpriteSize);
        // The inner edges in texture space lie one border in from either side of the sprite,
        // whatever the size of the rect.
        EXPECT_FLOAT_EQ(cells.us[1], borderUv);
        EXPECT_FLOAT_EQ(cells.us[2], 1 - borderUv);
        EXPECT_FLOAT_EQ(cells.vs[1], borderUv);
    }
}

TEST_F(CanvasDrawerSlicedTest, CornersScaleWithTheCanvasNotWithTheRect) {
    // 2400x1080 against the 1280x720 reference, matched half by width and half by height.
    const float border = static_cast<float>(SpriteLibrary::BorderOf("panel"));
    const Cells small = Draw({360, 70}, {2400, 1080});
    const Cells wide = Draw({900, 70}, {2400, 1080});
    ASSERT_EQ(small.xs.size(), 4u);
    ASSERT_EQ(wide.xs.size(), 4u);
    const float corner = small.xs[1] - small.xs[0];
    // The screen is 2400 / 1280 = 1.875 times the reference width and 1080 / 720 = 1.5 times its
    // height, so any blend of the two enlarges the corners.
    EXPECT_GT(corner, border);
    EXPECT_FLOAT_EQ(wide.xs[1] - wide.xs[0], corner);
    EXPECT_FLOAT_EQ(wide.ys[1] - wide.ys[0], corner);
}

TEST_F(CanvasDrawerSlicedTest, ARectSmallerThanTwoBordersSharesItBetweenItsCorners) {
    const Cells cells = Draw({30, 16});
    // The two corner rows take 16 / 2 = 8 each and meet, so the edges lie at 0, 8 and 16 from the
    // bottom.
    ASSERT_EQ(cells.ys.size(), 3u) << "the middle row has no height left";
    EXPECT_FLOAT_EQ(cells.ys[1] - cells.ys[0], 8);
    EXPECT_FLOAT_EQ(cells.xs[1] - cells.xs[0], 8) << "corners stay square";
}

TEST_F(CanvasDrawerSlicedTest, ASimpleImageIsOneStretchedQuad) {
    const Cells cells = Draw({360, 70}, {1280, 720}, "Simple");
    EXPECT_EQ(cells.xs.size(), 2u);
    EXPECT_EQ(cells.ys.size(), 2u);
}

}  // namespace
