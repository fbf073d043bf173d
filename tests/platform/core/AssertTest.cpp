/*
 * Checks the contract assertions in both kinds of build. Without NDEBUG, each faulty statement has
 * to end the process, and the text it prints is matched against a pattern. With NDEBUG, the
 * assertion has to leave its condition unevaluated.
 */
#include <gtest/gtest.h>

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

using namespace platform;

namespace {

#ifndef NDEBUG

// Contract checks stop a debug build at the faulty call, naming the place.
TEST(AssertDeathTest, ProgrammerErrorsStopADebugBuildAtTheCall) {
    // The text must carry the file, the line, the condition as written and the explanation. The
    // pattern is a regular expression, hence the escaped plus signs.
    EXPECT_DEATH(VANTAGE_ASSERT(1 + 1 == 3, "arithmetic"),
                 "AssertTest.cpp:[0-9]+: assertion failed: 1 \\+ 1 == 3: arithmetic");
    EXPECT_DEATH(
        {
            Engine engine;
            engine.Step(-0.01);
        },
        "Step needs a frame time");
    EXPECT_DEATH(
        {
            Engine engine;
            engine.CreateEmptyScene("S");
            GameObject& o = engine.CreateObject("O");
            Ref<GameObject> ref(&o);
            engine.DestroyImmediate(&o);
            (void)ref->name();
        },
        "Ref used after its target was destroyed");
}

// Destroying frees every object of the batch: none may gain children from its callbacks.
class Breeder : public Behaviour {
public:
    void OnDestroy() override { engine().CreateObject("Orphan", &transform()); }
};

TEST(AssertDeathTest, NoChildJoinsAnObjectBeingDestroyed) {
    EXPECT_DEATH(
        {
            Engine engine;
            engine.CreateEmptyScene("S");
            GameObject& o = engine.CreateObject("O");
            o.AddComponent<Breeder>();
            engine.DestroyImmediate(&o);
        },
        "an object created under one that is being destroyed");
}

#else

TEST(AssertTest, ReleaseBuildsDoNotEvaluateTheCondition) {
    int evaluated = 0;
    // The increment would show any evaluation. For the same reason, a condition must not do work
    // the program needs.
    VANTAGE_ASSERT(++evaluated > 0, "never evaluated");
    EXPECT_EQ(evaluated, 0);
}

#endif

}  // namespace
