/*
 * Checks loading of data assets: JSON files that scenes, templates, code and other assets refer to
 * by path. A field declared as AssetRef holds a path in the file and a handle to the loaded object
 * in memory, and loading one asset also loads those it refers to. The library keeps one object per
 * path, so the first test compares addresses. The second feeds it faulty references and expects
 * one message that leads from the scene to the faulty place, with nothing built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/data/AssetRef.h"
#include "platform/data/DataSceneBuilder.h"
#include "platform/data/TypeBuilder.h"

using namespace platform;

namespace {

struct BulletData : DataAsset {
    float speed = 0;
    int32_t damage = 0;
    // Ties names in the JSON file to members. A name in the file that is not listed here is an
    // error, not ignored.
    static void Describe(RecordFields<BulletData>& f) {
        f.Field("speed", &BulletData::speed).Field("damage", &BulletData::damage);
    }
};

struct WeaponData : DataAsset {
    std::string title;
    int32_t magazine = 0;
    AssetRef<BulletData> bullet;
    // A weapon may refer to another weapon, which makes it possible for files to form a circle;
    // the LoopA case relies on this.
    AssetRef<WeaponData> upgrade;
    static void Describe(RecordFields<WeaponData>& f) {
        f.Field("title", &WeaponData::title)
            .Field("magazine", &WeaponData::magazine)
            .Field("bullet", &WeaponData::bullet)
            .Field("upgrade", &WeaponData::upgrade);
    }
};

class Gun : public Behaviour {
public:
    AssetRef<WeaponData> weapon;
    static void Reflect(TypeBuilder<Gun>& t) { t.Field("weapon", &Gun::weapon); }
};

class AssetLibraryTest : public ::testing::Test {
protected:
    Engine engine{[] {
        EngineOptions o;
        o.assetDir = VANTAGE_TEST_DATA;
        return o;
    }()};
    // Declared after the engine because its initialiser uses it. The library is added to the
    // engine as a subsystem, and this is a reference to it.
    AssetLibrary& assets =
        engine.AddSubsystem<AssetLibrary>(engine.types(), engine.options().assetDir, engine.log());
    std::vector<std::string> errors;

    void SetUp() override {
        engine.SetSceneBuilder(std::make_unique<DataSceneBuilder>());
        engine.types().Register<Gun>("Gun");
        // The name given here is what a file states in its "type" entry, and it need not match the
        // C++ name.
        assets.Register<WeaponData>("Weapon");
        assets.Register<BulletData>("RayBullet");
        engine.log().AddSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error)
                errors.emplace_back(text);
        });
    }
    // The argument is pasted in as raw JSON, so a path must bring its own quotes, while a bare 5
    // arrives as a number.
    bool LoadGun(const std::string& weapon) {
        return engine.LoadSceneFromJson(
            R"({"objects": [{"components": [{"type": "Gun", "weapon": )" + weapon + "}]}]}",
            "test.json");
    }
};

TEST_F(AssetLibraryTest, OneAssetPerPathIsSharedByScenesTemplatesAndCode) {
    ASSERT_TRUE(engine.LoadSceneFromJson(R"({"objects": [
        {"name": "A", "components": [{"type": "Gun", "weapon": "weapons/Rifle"}]},
        {"name": "B", "components": [{"type": "Gun", "weapon": "weapons/Rifle"}]},
        {"name": "C", "template": "Armed"},
        {"name": "D", "components": [{"type": "Gun", "weapon": null}]}]})",
                                         "test.json"))
        << errors.front();
    // The address, not just the content, is what the other holders are compared with below.
    const WeaponData* rifle = engine.Find("A")->GetComponent<Gun>()->weapon.get();
    ASSERT_NE(rifle, nullptr);
    EXPECT_EQ(rifle->title, "Rifle");
    EXPECT_EQ(rifle->magazine, 5);
    EXPECT_EQ(rifle->assetPath(), "weapons/Rifle");
    ASSERT_TRUE(rifle->bullet);
    EXPECT_EQ(rifle->bullet->damage, 40);
    EXPECT_EQ(engine.Find("B")->GetComponent<Gun>()->weapon.get(), rifle);
    EXPECT_EQ(engine.Find("C")->GetComponent<Gun>()->weapon.get(), rifle);
    // A null in the scene is a valid empty reference and raises no error.
    EXPECT_FALSE(engine.Find("D")->GetComponent<Gun>()->weapon);

    GameObject* spawned = engine.Instantiate("Armed");
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->GetComponent<Gun>()->weapon.get(), rifle);
    EXPECT_EQ(assets.Get<WeaponData>("weapons/Rifle").get(), rifle);
    // The bullet was loaded as part of the rifle; asking for it by its own path finds that same
    // object.
    EXPECT_EQ(assets.Get<BulletData>("bullets/Ray").get(), rifle->bullet.get());
    EXPECT_EQ(assets.size(), 2u) << "the rifle and its bullet, each once";
    EXPECT_TRUE(errors.empty());
}

TEST_F(AssetLibraryTest, EveryFaultNamesTheFilesAndPlacesAndKeepsNothing) {
    struct Case {
        const char* weapon;
        const char* message;
    };
    // The place in the scene that holds the reference. Each expected message starts with it,
    // followed by the asset's own file and place.
    const std::string at = "test.json: /objects/0/components/0/weapon: ";
    // With nested references the places are strung together from the outside in. BadBullet's
    // message names its own /bullet entry, then SlowBullet's file and /speed. The loop message
    // ends with the chain of paths, whose first and last names are equal. Paths are written
    // without ".json" and may not climb out with "..".
    const Case cases[] = {
        {R"("weapons/Missing")", "data/weapons/Missing.json: cannot open"},
        {R"("bad/Malformed")", "data/bad/Malformed.json:2:11: not valid JSON"},
        {R"("bad/List")", "data/bad/List.json: /: a data asset must be a JSON object, got a list"},
        {R"("bad/NoType")", "data/bad/NoType.json: /: a data asset needs a \"type\" text"},
        {R"("bad/UnknownType")",
         "data/bad/UnknownType.json: /type: unknown data asset type \"Laser\""},
        {R"("bad/UnknownField")",
         "data/bad/UnknownField.json: /magzine: Weapon has no field \"magzine\""},
        {R"("bad/WrongValue")",
         "data/bad/WrongValue.json: /magazine: expected a whole number, got the text \"five\""},
        {R"("bullets/Ray")",
         "data/bullets/Ray.json: /type: is a RayBullet, not the Weapon needed here"},
        {R"("bad/BadBullet")",
         "data/bad/BadBullet.json: /bullet: data/bad/SlowBullet.json: /speed: expected a number, "
         "got the text \"fast\""},
        {R"("bad/LoopA")",
         "data/bad/LoopA.json: /upgrade: data/bad/LoopB.json: /upgrade: data/bad/LoopA.json: "
         "refers back to itself (bad/LoopA -> bad/LoopB -> bad/LoopA)"},
        {R"("../scenes/Big")", "\"../scenes/Big\" is not a data asset path"},
        {R"("weapons/Rifle.json")", "\"weapons/Rifle.json\" is not a data asset path"},
        {"5", "expected a data asset path (\"weapons/Rifle\") or null, got the number 5"},
    };
    for (const Case& c : cases) {
        errors.clear();
        EXPECT_FALSE(LoadGun(c.weapon)) << c.weapon;
        ASSERT_EQ(errors.size(), 1u) << c.weapon;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. It leaves room for further detail after the expected text.
        EXPECT_EQ(errors[0].rfind(at + c.message, 0), 0u)
            << "got:  " << errors[0] << "\nwant: " << at << c.message;
        // The reference fails while the scene is being loaded, and no half-built object stays
        // behind.
        EXPECT_TRUE(engine.AllObjects().empty());
    }
    EXPECT_EQ(assets.size(), 1u) << "only the one good asset read on the way is kept";

    errors.clear();
    // This path already failed above. Asking again reports the fault again, so a failure is not
    // remembered as an empty result. Called from code, the message has no scene place in front and
    // starts with the asset file.
    EXPECT_FALSE(assets.Get<WeaponData>("bad/WrongValue"));
    ASSERT_EQ(errors.size(), 1u) << "code gets an empty handle and the message";
    EXPECT_EQ(errors[0].rfind("data/bad/WrongValue.json: /magazine:", 0), 0u) << errors[0];
}

}  // namespace
