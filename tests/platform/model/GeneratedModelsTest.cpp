// What the build's model generator writes: every file loads, the soldiers have their clips and
// team colours, each gun its joints, and the arms a clip set per weapon family whose timing the
// guns' own clips follow.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GeneratedModels.h"

namespace {

using namespace platform;
using generated::ClipNames;
using generated::LoadModel;
using generated::WeaponIndex;
using ::testing::Contains;

// Returns the index of the first joint with that name, in the numbering that joint parents and
// vertex joints also use, or -1 when there is none. Check for -1 before casting the result to
// size_t to index the joints.
int JointIndex(const Model& model, const std::string& name) {
    for (size_t j = 0; j < model.skin.joints.size(); ++j)
        if (model.skin.joints[j].name == name)
            return static_cast<int>(j);
    return -1;
}

TEST(GeneratedModelsTest, EveryFileTheBuildWritesLoadsAsOneSkinnedMesh) {
    int files = 0;
    // Recursive because the guns lie in a subfolder, weapons/. The folder also holds weapons.json,
    // which the extension check passes over.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(generated::ModelDir())) {
        if (entry.path().extension() != ".gltf")
            continue;
        // The path relative to the model folder is the key LoadModel caches by, so a file loaded
        // here is shared with the other tests in the binary.
        const std::string file =
            std::filesystem::relative(entry.path(), generated::ModelDir()).string();
        SCOPED_TRACE(file);
        const Model& model = LoadModel(file);
        // Stops this test on failure, because the checks below index the first mesh.
        ASSERT_EQ(model.meshes.size(), 1u);
        EXPECT_FALSE(model.skin.joints.empty());
        EXPECT_EQ(model.meshes[0].joints.size(), model.meshes[0].positions.size());
        // 36 indices are 12 triangles, as many as a plain box needs with two for each of its six
        // sides.
        EXPECT_GE(model.meshes[0].indices.size(), 36u);
        ++files;
    }
    // Three soldiers, the arms, the soldiers' rocket launcher and its rocket, and every weapon
    // of the index.
    EXPECT_EQ(files, 6 + static_cast<int>(WeaponIndex()["weapons"].size()));
}

// The controller tests check clip names against soldier.gltf but play the controllers on the red
// and blue files, so the three must offer the same clips.
const std::vector<std::string> kSoldiers = {"soldier.gltf", "soldier_red.gltf",
                                            "soldier_blue.gltf"};

TEST(GeneratedModelsTest, EverySoldierHasEveryClipAndARifleSocketOnTheRightHand) {
    for (const std::string& file : kSoldiers) {
        SCOPED_TRACE(file);
        const Model& model = LoadModel(file);
        for (const char* clip :
             {"idle", "walk", "run", "walk_back", "strafe_left", "strafe_right", "crouch_idle",
              "crouch_walk", "aim", "shoot", "reload", "hit", "die"})
            EXPECT_THAT(ClipNames(model), Contains(clip));
        for (const char* clip : {"walk", "run"}) {
            std::vector<std::string> curves;
            for (const FloatCurve& c : model.Clip(clip)->curves)
                curves.push_back(c.name);
            // Exactly these two curves in either order; an extra one fails as well.
            EXPECT_THAT(curves, ::testing::UnorderedElementsAre("IK Left Foot", "IK Right Foot"));
        }
        const int socket = JointIndex(model, "WeaponHand");
        ASSERT_GE(socket, 0);
        EXPECT_EQ(model.skin.joints[static_cast<size_t>(socket)].parent,
                  JointIndex(model, "RightHand"));
        // Upper-body clips leave the legs to the locomotion beneath them.
        for (const BoneTrack& track : model.Clip("aim")->tracks)
            EXPECT_EQ(track.bone.find("Leg"), std::string::npos) << track.bone;
        EXPECT_FALSE(model.Clip("die")->tracks.empty());
    }
}

// WCAG relative luminance of a linear colour and the contrast ratio of two.
float Luminance(const Color& c) {
    // The weights add up to 1, so black gives 0 and white gives 1. Alpha plays no part.
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}
float Contrast(const Color& a, const Color& b) {
    // The 0.05 keeps the divisor above zero for black. Dividing the lighter by the darker makes
    // the order of the arguments irrelevant and the result at least 1: luminances of 0.25 and 0.05
    // give 0.30 / 0.10 = 3, and white on black gives 21.
    const float la = Luminance(a) + 0.05f, lb = Luminance(b) + 0.05f;
    return std::max(la, lb) / std::min(la, lb);
}
Color MaterialColour(const Model& model, const std::string& name) {
    for (const ModelMaterial& m : model.materials)
        if (m.name == name)
            return m.baseColor;
    // Records the failure without ending the test, so the remaining surfaces are still compared.
    // The colour returned after it is only a placeholder.
    ADD_FAILURE() << model.source << " has no material " << name;
    return {};
}

// Red against blue, and far apart in lightness too, so that no colour vision (nor a grey
// screen) mixes the teams up; each team's band stands out on its own uniform.
TEST(GeneratedModelsTest, TheTeamsDifferInHueAndInLightness) {
    const Model& red = LoadModel("soldier_red.gltf");
    const Model& blue = LoadModel("soldier_blue.gltf");
    for (const char* surface : {"Uniform", "Vest", "Helmet", "TeamBand"}) {
        SCOPED_TRACE(surface);
        const Color r = MaterialColour(red, surface), b = MaterialColour(blue, surface);
        // Hue is judged by the red and blue channels alone; green may be anything. The contrast
        // check below does not care which team is the lighter one.
        EXPECT_GT(r.r, r.b);
        EXPECT_GT(b.b, b.r);
        EXPECT_GE(Contrast(r, b), 3.0f);
    }
    EXPECT_GE(Contrast(MaterialColour(red, "TeamBand"), MaterialColour(red, "Uniform")), 2.0f);
    EXPECT_GE(Contrast(MaterialColour(blue, "TeamBand"), MaterialColour(blue, "Uniform")), 1.5f);
}

TEST(GeneratedModelsTest, TheIndexListsTheArmorysGunsAndTheExtras) {
    std::map<std::string, std::vector<int>> lists;
    std::vector<std::string> names;
    for (const auto& w : WeaponIndex()["weapons"]) {
        names.push_back(w["name"]);
        // Only entries with a list are numbered guns; the others are known by name alone. Numbers
        // are gathered in index order, and ElementsAre below is strict about order, so a gap, a
        // duplicate or a swapped pair fails.
        if (w.contains("list"))
            lists[w["list"]].push_back(w["gun"]);
        EXPECT_TRUE(std::filesystem::exists(generated::ModelDir() / w["file"].get<std::string>()))
            << w["file"];
    }
    EXPECT_THAT(lists["assault"], ::testing::ElementsAre(1, 2, 3, 4, 5));
    EXPECT_THAT(lists["sniper"], ::testing::ElementsAre(1, 2, 3, 4, 5));
    EXPECT_THAT(names, Contains("grenade"));
    EXPECT_THAT(names, Contains("knife"));
}

TEST(GeneratedModelsTest, EachGunHasAMuzzleAheadOfItsGripAndAMagazineItsClipsMove) {
    for (const auto& w : WeaponIndex()["weapons"]) {
        if (!w.contains("list"))
            continue;
        SCOPED_TRACE(w["name"].get<std::string>());
        const Model& gun = LoadModel(w["file"]);
        const int muzzle = JointIndex(gun, "Muzzle"), magazine = JointIndex(gun, "Magazine");
        ASSERT_GE(muzzle, 0);
        ASSERT_GE(magazine, 0);
        // +Z is the engine's forward, so the muzzle's rest position must lie ahead along it.
        EXPECT_GT(gun.skin.joints[static_cast<size_t>(muzzle)].restPosition.z, 0.1f);
        // Some of the mesh hangs on the magazine joint, so moving the joint moves it.
        const auto& joints = gun.meshes[0].joints;
        // Looks only at the first joint slot of each vertex, so a vertex that names the magazine
        // in a later slot does not count.
        EXPECT_TRUE(std::any_of(joints.begin(), joints.end(), [&](const auto& j) {
            return j[0] == static_cast<uint16_t>(magazine);
        }));
        // Keys hold positions and not offsets, so the joint's rest position is subtracted first.
        // One key more than 0.1 away is enough.
        bool moved = false;
        for (const BoneTrack& t : gun.Clip("gun_reload")->tracks)
            if (t.bone == "Magazine")
                for (const Vector3Key& k : t.positions)
                    moved = moved ||
                            (k.value - gun.skin.joints[static_cast<size_t>(magazine)].restPosition)
                                    .magnitude() > 0.1f;
        EXPECT_TRUE(moved);
        // The gun's clips keep time with the arms' clips of its family.
        const Model& arms = LoadModel(WeaponIndex()["arms"]);
        const std::string family = w["family"];
        // The first pair is spelled out to give the list its element type, which the bare braces
        // after it then take. gun_fire appears twice, so the arms' hip and aimed firing clips must
        // both be as long as the gun's one clip. Arms and gun play side by side on two layers, and
        // different lengths would pull them apart.
        for (const auto& [gunClip, armsClip] : {std::pair{"gun_fire", "_fire"},
                                                {"gun_fire", "_aim_fire"},
                                                {"gun_reload", "_reload"},
                                                {"gun_reload_empty", "_reload_empty"}}) {
            // Stops here when the clip is missing, since the next line reads its length.
            ASSERT_NE(arms.Clip(family + armsClip), nullptr) << family + armsClip;
            EXPECT_FLOAT_EQ(gun.Clip(gunClip)->length, arms.Clip(family + armsClip)->length)
                << gunClip;
        }
    }
}

// Extent along Z, the direction the gun points, over the stored vertices of the first mesh with no
// joint movement applied.
float Length(const Model& model) {
    float lo = 1e9f, hi = -1e9f;
    for (const Vector3& p : model.meshes[0].positions) {
        lo = std::min(lo, p.z);
        hi = std::max(hi, p.z);
    }
    return hi - lo;
}

TEST(GeneratedModelsTest, EachSniperRifleUpgradeIsVisiblyHeavier) {
    // Starts at 2 because each level is compared with the one before it. Four steps of more than
    // 0.05 make level 5 over 0.2 longer than level 1.
    for (int level = 2; level <= 5; ++level) {
        SCOPED_TRACE(level);
        const Model& before =
            LoadModel("weapons/sniper_rifle_" + std::to_string(level - 1) + ".gltf");
        const Model& after = LoadModel("weapons/sniper_rifle_" + std::to_string(level) + ".gltf");
        EXPECT_GT(after.meshes[0].indices.size(), before.meshes[0].indices.size());
        EXPECT_GT(Length(after), Length(before) + 0.05f);
    }
}

TEST(GeneratedModelsTest, TheArmsHaveEveryClipOfEveryWeaponFamily) {
    const Model& arms = LoadModel(WeaponIndex()["arms"]);
    EXPECT_GE(JointIndex(arms, "WeaponHand"), 0);
    const std::vector<std::string> gun = {"take_out", "put_away",    "idle", "walk",
                                          "run",      "fire",        "aim",  "aim_fire",
                                          "reload",   "reload_empty"};
    for (const auto& w : WeaponIndex()["weapons"]) {
        const std::string family = w["family"];
        // The five actions shared by all families. Grenade and knife add one of their own, while a
        // family with another name is held to the full list of ten, so a new non-gun family needs
        // its own branch here. Clip names join family and action, as in "knife_fire" or
        // "grenade_throw".
        std::vector<std::string> actions = {"take_out", "put_away", "idle", "walk", "run"};
        if (family == "grenade")
            actions.push_back("throw");
        else if (family == "knife")
            actions.push_back("fire");
        else
            actions = gun;
        for (const std::string& action : actions)
            EXPECT_THAT(ClipNames(arms), Contains(family + "_" + action));
    }
}

}  // namespace
