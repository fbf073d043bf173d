#include "store/CarouselSwipe.h"

#include <cmath>

void CarouselSwipe::OnPointerUp(const platform::PointerEventData& e) {
    const float dx = e.position.x - e.pressPosition.x;
    if (!menu || std::abs(dx) < minimumDistance)
        return;
    // The page follows the finger: a swipe to the left brings the next gun in from the right.
    if (dx < 0) {
        menu->OnGunNextButton();
        menu->SwipeLeft();
    } else {
        menu->OnGunPrevButton();
        menu->SwipeRight();
    }
}
