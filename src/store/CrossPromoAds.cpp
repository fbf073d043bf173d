/*
 * Hands each title to the engine's ad services, fetched afresh at every press.
 */
#include "store/CrossPromoAds.h"

#include "platform/ads/AdServices.h"

void CrossPromoAds::Open(std::string_view title) {
    platform::AdServices::Of(engine()).OpenStorePageOf(title);
}
