/*
 * Builds small JSON scenes of plainly named, nested objects and checks what the ragdoll and
 * bone-attachment components make of them. Each test passes its scene to World, which loads it and
 * steps one frame, and then reads the finished hierarchy. World also expects the error log to be
 * empty, so a bone name that matches nothing has to show up in the warnings and not as an error.
 */
#include "SoldierFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"

namespace {

// A ragdoll built on bones the way a model leaves them: plain objects, nested, by name.
class RagdollTest : public SoldierFixture {};

TEST_F(RagdollTest, PartsGoOnTheNamedBonesJointedToTheirParentsAndFrozen) {
    World(R"({"name": "Body", "position": [0, 0, 0], "components": [{"type": "AIRagdoll", "parts": [
                {"bone": "Hips", "size": [0.3, 0.2, 0.2], "mass": 8},
                {"bone": "Head", "size": [0.2, 0.25, 0.2], "center": [0, 0.1, 0], "connectedTo": "Hips"},
                {"bone": "Tail", "connectedTo": "Hips"},
                {"bone": "Arm", "connectedTo": "Elbow"}]}],
              "children": [{"name": "Hips", "position": [0, 1, 0], "children": [
                  {"name": "Spine", "position": [0, 0.3, 0], "children": [
                      {"name": "Head", "position": [0, 0.4, 0]}]},
                  {"name": "Arm", "position": [0.3, 0.3, 0]}]}]})");
    platform::Transform& root = Object("Body").transform();
    platform::GameObject& hips = root.Find("Hips")->gameObject();
    platform::GameObject& head = root.Find("Hips/Spine/Head")->gameObject();
    auto* hipsBody = hips.GetComponent<platform::Rigidbody>();
    auto* headBody = head.GetComponent<platform::Rigidbody>();
    // Stops the test here, since the checks below read through both pointers.
    ASSERT_NE(hipsBody, nullptr);
    ASSERT_NE(headBody, nullptr);
    EXPECT_TRUE(hipsBody->isKinematic());
    EXPECT_FLOAT_EQ(hipsBody->mass(), 8);
    EXPECT_EQ(hips.layer(), *engine.layers().Find("Ragdoll"));
    EXPECT_EQ(hips.GetComponent<platform::CharacterJoint>(), nullptr) << "the root part";
    auto* joint = head.GetComponent<platform::CharacterJoint>();
    ASSERT_NE(joint, nullptr);
    // The joint follows connectedTo, not the transform parent: Head sits under Spine, which has no
    // part of its own, yet it is joined to the body on Hips.
    EXPECT_EQ(joint->connectedBody.get(), hipsBody);
    EXPECT_EQ(head.GetComponent<platform::BoxCollider>()->center(),
              (platform::Vector3{0, 0.1f, 0}));
    // A bone that is missing, and a part hanging from one that is not an earlier part: each
    // named once, the rest built.
    EXPECT_NE(warnings.find("no bone named \"Tail\""), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("\"Arm\" hangs from \"Elbow\""), std::string::npos) << warnings;
    // Arm still gets its body although the part it names, Elbow, was not found.
    EXPECT_NE(root.Find("Hips/Arm")->gameObject().GetComponent<platform::Rigidbody>(), nullptr);
}

}  // namespace

namespace {

TEST_F(RagdollTest, AHeldObjectMovesUnderItsBoneAtStartKeepingItsOffset) {
    World(R"({"name": "Body", "children": [
                {"name": "Hips", "position": [0, 1, 0], "children": [
                    {"name": "Hand", "position": [0.3, 0.2, 0]}]},
                {"name": "Rifle", "position": [0, 0, 0.25],
                 "components": [{"type": "BoneAttachment", "bone": "Hand"}]},
                {"name": "Lost", "components": [{"type": "BoneAttachment", "bone": "Tail"}]}]})");
    // Rifle begins as a sibling of Hips, so having any parent other than Body shows that it was
    // moved.
    platform::Transform& rifle = Object("Rifle").transform();
    ASSERT_NE(rifle.parent(), nullptr);
    EXPECT_EQ(rifle.parent()->gameObject().name(), "Hand");
    // Hand stands at (0, 1, 0) + (0.3, 0.2, 0) = (0.3, 1.2, 0). Rifle's own (0, 0, 0.25) is now
    // counted from there, giving (0.3, 1.2, 0.25); had it kept its place in the world, it would
    // still be at (0, 0, 0.25).
    const platform::Vector3 at = rifle.position();
    EXPECT_NEAR(at.x, 0.3f, 1e-4f);
    EXPECT_NEAR(at.y, 1.2f, 1e-4f);
    EXPECT_NEAR(at.z, 0.25f, 1e-4f);
    EXPECT_NE(warnings.find("no bone named \"Tail\""), std::string::npos) << warnings;
}

}  // namespace
