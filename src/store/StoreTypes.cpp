/*
 * Ties a text name to each C++ type of the armory and advertising, so that scene data can refer to
 * the type by that name. Renaming a string here breaks data that still holds the old one.
 */
#include "store/StoreTypes.h"

#include "platform/core/EnumTable.h"
#include "platform/core/TypeRegistry.h"
#include "store/AdsManager.h"
#include "store/ArmoryGunPictures.h"
#include "store/ArmoryLoadout.h"
#include "store/CarouselSwipe.h"
#include "store/CrossPromoAds.h"
#include "store/SelectionMenu.h"

void RegisterStoreTypes(platform::TypeRegistry& registry) {
    registry.Register<AdsManager>("AdsManager");
    registry.Register<CrossPromoAds>("CrossPromoAds");
    using Tween = SelectionMenu::TWEEN_TYPE;
    // Set before SelectionMenu is registered, since its tweenType field is of this enum type.
    platform::EnumTable<Tween>::Set(
        {{"TRANSLATE", Tween::TRANSLATE}, {"ROTATE", Tween::ROTATE}, {"SCALE", Tween::SCALE}});
    registry.Register<SelectionMenu>("SelectionMenu");
    registry.Register<CarouselSwipe>("CarouselSwipe");
    registry.Register<ArmoryLoadout>("ArmoryLoadout");
    registry.Register<ArmoryGunPictures>("ArmoryGunPictures");
}
