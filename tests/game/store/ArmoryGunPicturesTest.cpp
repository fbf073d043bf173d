#include "../ui/MenuFixture.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"

namespace {

class ArmoryGunPicturesTest : public MenuFixture {};

// Each Assault card shows the texture of one studio camera, and the studio is off once the
// pictures are taken, so the menu draws no extra views after its first frames.
TEST_F(ArmoryGunPicturesTest, EachCardShowsItsGunsPictureAndTheStudioSwitchesOff) {
    LoadMenu();
    platform::GameObject* studio = engine.Find("GunStudio", true);
    ASSERT_NE(studio, nullptr);
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        platform::GameObject* camera = engine.Find("GunStudio/Camera" + std::to_string(n), true);
        platform::GameObject* icon = Object("Armory/AssaultGuns/" + std::to_string(n) + "/Icon");
        ASSERT_TRUE(camera != nullptr && icon != nullptr);
        const std::string target = camera->GetComponent<platform::Camera>()->targetTexture;
        EXPECT_FALSE(target.empty());
        EXPECT_EQ(icon->GetComponent<platform::Image>()->sprite, "rt:" + target);
    }
    Frames(3);
    EXPECT_FALSE(studio->activeSelf());
}

}  // namespace
