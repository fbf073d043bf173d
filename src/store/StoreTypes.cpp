#include "store/StoreTypes.h"

#include "platform/core/TypeRegistry.h"
#include "store/AdsManager.h"
#include "store/CrossPromoAds.h"

void RegisterStoreTypes(platform::TypeRegistry& registry) {
    registry.Register<AdsManager>("AdsManager");
    registry.Register<CrossPromoAds>("CrossPromoAds");
}
