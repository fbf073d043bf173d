// Blend tree weights for the locomotion parameters ("Speed", "Direction"): which children
// play, and how much, at given parameter values.

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "platform/anim/BlendTreeWeights.h"

namespace anim_test {
namespace {

using platform::BlendTree;
using platform::BlendTreeType;
using platform::Vector2;

// Child i gets threshold i, so the weights come back in the order of the list. The 2D position is
// left at its zero value.
BlendTree Tree1D(std::vector<float> thresholds) {
    BlendTree t;
    t.type = BlendTreeType::Simple1D;
    for (float th : thresholds)
        t.children.push_back({"c", th, {}, 1});
    return t;
}

// Counterpart of Tree1D for the 2D types: the positions vary and the threshold stays 0.
BlendTree Tree2D(BlendTreeType type, std::vector<Vector2> positions) {
    BlendTree t;
    t.type = type;
    for (Vector2 p : positions)
        t.children.push_back({"c", 0, p, 1});
    return t;
}

// One sample point and the weights expected there, one for each child in the order the tree lists
// them. The text in `what` marks a failure with its case.
struct Case {
    const char* what;
    float x, y;
    std::vector<float> weights;
};

// The same vector is passed in for each case, so BlendTreeWeights must replace what the case
// before left in it. The size is asserted first because the loop indexes the expected weights by
// it.
void Check(const BlendTree& tree, const std::vector<Case>& cases, float tol = 1e-4f) {
    std::vector<float> w;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::BlendTreeWeights(tree, c.x, c.y, w);
        ASSERT_EQ(w.size(), c.weights.size());
        for (size_t i = 0; i < w.size(); ++i)
            EXPECT_NEAR(w[i], c.weights[i], tol) << "child " << i;
    }
}

// Between two thresholds the share is linear: 1.25 lies a quarter of the way from 1 to 2, so run
// gets 0.25 and walk 0.75. Outside the range the end child plays alone. NaN gives the child at
// threshold 0, the same as standing still.
TEST(BlendTreeWeightsTest, OneDimensional) {
    // Walk back, idle, walk, run on "Speed".
    Check(Tree1D({-1, 0, 1, 2}), {
                                     {"below the range", -3, 0, {1, 0, 0, 0}},
                                     {"on a threshold", 1, 0, {0, 0, 1, 0}},
                                     {"between", 1.25f, 0, {0, 0, 0.75f, 0.25f}},
                                     {"backwards half", -0.5f, 0, {0.5f, 0.5f, 0, 0}},
                                     {"above the range", 5, 0, {0, 0, 0, 1}},
                                     {"not a number", NAN, 0, {0, 1, 0, 0}},
                                 });
}

TEST(BlendTreeWeightsTest, SimpleDirectional) {
    // Idle at the centre; forward, right, back, left at distance 1 ("Direction", "Speed").
    const BlendTree tree =
        Tree2D(BlendTreeType::SimpleDirectional2D, {{0, 0}, {0, 1}, {1, 0}, {0, -1}, {-1, 0}});
    // Inside the diamond the two neighbouring directions take their share and the centre takes the
    // rest: at (-0.3, -0.3) back and left get 0.3 each, leaving 1 - 0.6 = 0.4 for idle. At x = -3
    // left gets 1, not 3.
    Check(tree, {
                    {"centre", 0, 0, {1, 0, 0, 0, 0}},
                    {"forward", 0, 1, {0, 1, 0, 0, 0}},
                    {"half forward", 0, 0.5f, {0.5f, 0.5f, 0, 0, 0}},
                    {"diagonal", 0.5f, 0.5f, {0, 0.5f, 0.5f, 0, 0}},
                    {"short diagonal", 0.25f, 0.25f, {0.5f, 0.25f, 0.25f, 0, 0}},
                    {"beyond left", -3, 0, {0, 0, 0, 0, 1}},
                    {"back-left", -0.3f, -0.3f, {0.4f, 0, 0, 0.3f, 0.3f}},
                });
}

TEST(BlendTreeWeightsTest, FreeformDirectionalPlaysEachChildAloneAtItsPosition) {
    // Idle, walk and run forward, strafes and walk back, as a soldier's locomotion.
    const std::vector<Vector2> at = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {-1, 0}, {0, -1}};
    const BlendTree tree = Tree2D(BlendTreeType::FreeformDirectional2D, at);
    std::vector<float> w;
    // Takes each child's own position as the sample, so the expected weights are a 1 at index i
    // and 0 elsewhere, including for walk and run, which share a direction.
    for (size_t i = 0; i < at.size(); ++i) {
        platform::BlendTreeWeights(tree, at[i].x, at[i].y, w);
        for (size_t j = 0; j < w.size(); ++j)
            EXPECT_NEAR(w[j], i == j ? 1 : 0, 1e-4f) << "at child " << i << ", child " << j;
    }
}

TEST(BlendTreeWeightsTest, FreeformDirectionalBlendsBySpeedAlongOneDirection) {
    const BlendTree tree = Tree2D(BlendTreeType::FreeformDirectional2D,
                                  {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {-1, 0}, {0, -1}});
    // 1.5 is halfway between walk at 1 and run at 2, so each gets 0.5. Idle, the strafes and walk
    // back must stay at exactly nothing within the tolerance, although they are children of the
    // same tree.
    Check(tree, {{"between walk and run", 0, 1.5f, {0, 0.5f, 0.5f, 0, 0, 0}},
                 {"between idle and walk", 0, 0.5f, {0.5f, 0.5f, 0, 0, 0, 0}}});
}

TEST(BlendTreeWeightsTest, FreeformDirectionalWeightsAreAPartitionOfOne) {
    const BlendTree tree = Tree2D(BlendTreeType::FreeformDirectional2D,
                                  {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {-1, 0}, {0, -1}});
    std::vector<float> w;
    // The grid runs from -2.5 to about 2.4 in 15 steps on each axis, 225 points in all. It goes
    // beyond the outermost child at distance 2, and no point falls on a child, so these are all
    // blended or out-of-range samples.
    for (float x = -2.5f; x <= 2.5f; x += 0.35f) {
        for (float y = -2.5f; y <= 2.5f; y += 0.35f) {
            platform::BlendTreeWeights(tree, x, y, w);
            EXPECT_NEAR(std::accumulate(w.begin(), w.end(), 0.0f), 1, 1e-4f) << x << ", " << y;
            // The sum alone would let a negative weight hide behind one above 1, so each weight is
            // checked too.
            for (float v : w)
                EXPECT_GE(v, 0);
        }
    }
}

}  // namespace
}  // namespace anim_test
