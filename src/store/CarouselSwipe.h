#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/IPointerHandler.h"
#include "store/SelectionMenu.h"

// The armory carousel's touch area: a horizontal swipe over it turns one page, left to the
// next gun and right to the previous one, as the arrow buttons do. Needs a raycast target (an
// image) on its object to receive the pointer.
class CarouselSwipe : public platform::Behaviour, public platform::IPointerHandler {
public:
    platform::Ref<SelectionMenu> menu;
    // Horizontal travel, in screen pixels, that makes a swipe. [Limit: > 0]
    float minimumDistance = 80;

    void OnPointerUp(const platform::PointerEventData& e) override;

    static void Reflect(platform::TypeBuilder<CarouselSwipe>& t) {
        t.Field("menu", &CarouselSwipe::menu)
            .Field("minimumDistance", &CarouselSwipe::minimumDistance);
    }
};
