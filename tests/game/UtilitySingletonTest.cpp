/*
 * Checks that a singleton component is created on first request, outlives a scene change and is
 * refused once it has been destroyed.
 */
#include "GameFixture.h"

#include "game/utility/Singleton.h"

namespace {

class Registry : public Kestrune::Utility::Singleton<Registry> {};

class UtilitySingletonTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine.types().Register<Registry>("Registry");
        // The instance record belongs to the class, not to the engine, so without this reset the
        // test that destroys it would spoil whichever runs next.
        Registry::ResetForNewRun();
        engine.CreateEmptyScene("S");
    }
};

TEST_F(UtilitySingletonTest, CreatesItsInstanceOnDemandOnAKeptObject) {
    Registry* first = Registry::Instance(engine);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "(singleton) Registry");
    EXPECT_EQ(first->gameObject().scene(), &engine.keepAliveScene());
    EXPECT_EQ(Registry::Instance(engine), first);
    ASSERT_TRUE(engine.LoadSceneFromJson(R"({"name": "Next", "objects": []})"));
    EXPECT_EQ(Registry::Instance(engine), first);
}

TEST_F(UtilitySingletonTest, OnceDestroyedItWillNotComeBack) {
    Registry* first = Registry::Instance(engine);
    engine.Destroy(&first->gameObject());
    // The destruction takes effect by the end of this frame.
    Frames(1);
    EXPECT_EQ(Registry::Instance(engine), nullptr);
    EXPECT_NE(warnings.find("already destroyed on application quit"), std::string::npos);
}

}  // namespace
