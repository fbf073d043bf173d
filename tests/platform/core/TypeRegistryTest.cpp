/*
 * Checks how a registered type takes over the fields and methods of its base, and what happens
 * when registration comes in the wrong order. Shape, Box and Crate form a chain, each naming its
 * direct base in Reflect. A base has to be registered before the types derived from it; a breach
 * is listed by Faults and makes a scene load that uses the type fail with that same message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/data/DataSceneBuilder.h"
#include "platform/data/TypeBuilder.h"

using namespace platform;

namespace {

class Shape : public Behaviour {
public:
    float size = 0;
    // Counts calls to Hide, as proof that a call by name reached the object.
    int hidden = 0;
    void Hide() { ++hidden; }
    static void Reflect(TypeBuilder<Shape>& t) {
        t.Field("size", &Shape::size).Method("Hide", &Shape::Hide);
    }
};

class Box : public Shape {
public:
    float depth = 0;
    // Lists just its own field; "size" and "Hide" come from Shape's table through Base.
    static void Reflect(TypeBuilder<Box>& t) { t.Base<Shape>().Field("depth", &Box::depth); }
};

// Adds nothing of its own, which gives the chain a third link.
class Crate : public Box {
public:
    static void Reflect(TypeBuilder<Crate>& t) { t.Base<Box>(); }
};

class TypeRegistryTest : public ::testing::Test {
protected:
    Engine engine;
    std::vector<std::string> errors;

    void SetUp() override {
        engine.SetSceneBuilder(std::make_unique<DataSceneBuilder>());
        engine.log().AddSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error)
                errors.emplace_back(text);
        });
    }
    // The file name is a label that opens the error messages; the scene itself comes from the
    // string.
    bool Load(const std::string& json) { return engine.LoadSceneFromJson(json, "test.json"); }
};

TEST_F(TypeRegistryTest, ADerivedTypeTakesItsRegisteredBasesTable) {
    engine.types().Register<Shape>("Shape");
    engine.types().Register<Box>("Box");
    EXPECT_TRUE(engine.types().Faults().empty());
    ASSERT_TRUE(Load(
        R"({"objects": [{"id": "b", "components": [{"type": "Box", "size": 2, "depth": 3}]}]})"))
        << errors.front();
    Box* box = engine.FindObjectOfType<Box>();
    EXPECT_EQ(box->size, 2);
    // Box never lists "Hide", so the call succeeds only through the inherited entry.
    EXPECT_TRUE(engine.types().Call(*box, "Hide"));
    EXPECT_EQ(box->hidden, 1);
}

TEST_F(TypeRegistryTest, ATypeRegisteredBeforeItsBaseFailsEveryLoadThatUsesIt) {
    engine.types().Register<Crate>("Crate");  // before Box and Shape: its table stays short
    engine.types().Register<Box>("Box");      // before Shape
    engine.types().Register<Shape>("Shape");
    // Registration itself goes through; the faults are collected and listed in order of
    // registration. Each type is measured against its direct base, so Crate is told about Box, not
    // Shape.
    EXPECT_EQ(engine.types().Faults(),
              (std::vector<std::string>{
                  "Crate was registered before its base type Box; register Box first",
                  "Box was registered before its base type Shape; register Shape first"}));

    struct Case {
        const char* scene;
        const char* message;
    };
    // The first scene sets "depth", which Box declares itself, and still fails: a faulty type is
    // refused as a whole, at the place of its "type" entry.
    const Case cases[] = {
        {R"({"objects": [{"components": [{"type": "Box", "depth": 1}]}]})",
         "test.json: /objects/0/components/0/type: Box was registered before its base type "
         "Shape; register Shape first"},
        {R"({"objects": [{"components": [{"type": "Crate"}]}]})",
         "test.json: /objects/0/components/0/type: Crate was registered before its base type "
         "Box; register Box first"},
    };
    for (const Case& c : cases) {
        errors.clear();
        EXPECT_FALSE(Load(c.scene));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], c.message);
    }
}

TEST_F(TypeRegistryTest, ABaseThatNeverRegistersIsAFaultToo) {
    engine.types().Register<Box>("Box");
    // With no later registration to supply a name, the message cannot say which base is meant.
    EXPECT_EQ(engine.types().Faults(),
              (std::vector<std::string>{
                  "Box names a base type that is not registered; register it first"}));
}

TEST_F(TypeRegistryTest, ADerivedTypeOfAFaultyBaseIsFaulty) {
    engine.types().Register<Box>("Box");
    engine.types().Register<Crate>("Crate");
    ASSERT_EQ(engine.types().Faults().size(), 2u);
    // Crate follows Box in the right order, yet inherits an incomplete table. Its message
    // therefore carries Box's fault inside it, leading back to the cause.
    EXPECT_EQ(engine.types().Faults()[1],
              "Crate takes its table from Box: Box names a base type that is not registered; "
              "register it first");
}

}  // namespace
