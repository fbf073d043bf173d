#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

// Four buttons, each opening the store page of one of the studio's other titles. The addresses
// are the storePages of config/ads.json; headless, an address is only logged.
class CrossPromoAds : public platform::Behaviour {
public:
    void Pellworth() { Open("Pellworth"); }
    void Marrowick() { Open("Marrowick"); }
    void Ostravel() { Open("Ostravel"); }
    void Quenbry() { Open("Quenbry"); }

    static void Reflect(platform::TypeBuilder<CrossPromoAds>& t) {
        t.Method("Pellworth", &CrossPromoAds::Pellworth)
            .Method("Marrowick", &CrossPromoAds::Marrowick)
            .Method("Ostravel", &CrossPromoAds::Ostravel)
            .Method("Quenbry", &CrossPromoAds::Quenbry);
    }

private:
    void Open(std::string_view title);
};
