#include "store/ArmoryGunPictures.h"

#include "platform/core/GameObject.h"

void ArmoryGunPictures::LateUpdate() {
    // The frame is drawn after LateUpdate: switching off in the n-th LateUpdate leaves n - 1
    // drawn frames, so count one more.
    if (++m_frames > framesShown)
        gameObject().SetActive(false);
}
