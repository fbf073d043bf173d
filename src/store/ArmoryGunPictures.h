#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

// The studio where the armory's gun pictures are taken: its cameras draw each gun's model into
// a texture that the armory's cards show, in the first frame the menu is drawn. The studio then
// switches itself off, so the pictures cost nothing after that frame; the textures stay.
//
// Cost: the first `framesShown` frames, one small render per camera; then nothing.
class ArmoryGunPictures : public platform::Behaviour {
public:
    int framesShown = 2;  // frames the studio stays on [Limit: >= 1]

    void LateUpdate() override;

    static void Reflect(platform::TypeBuilder<ArmoryGunPictures>& t) {
        t.Field("framesShown", &ArmoryGunPictures::framesShown);
    }

private:
    int m_frames = 0;
};
