/*
 * Ties the names used in scene data to the UI's enumerations and component types. The enum tables
 * are filled through static calls on EnumTable, while the components go into the registry passed
 * in. Nothing is laid out or created here.
 */
#include "platform/ui/UITypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace platform {

void RegisterUITypes(TypeRegistry& registry) {
    // Each pair is written by hand and nothing checks the list against the enum: an enumerator
    // left out still compiles but has no name in the table.
    EnumTable<TextAnchor>::Set({{"UpperLeft", TextAnchor::UpperLeft},
                                {"UpperCenter", TextAnchor::UpperCenter},
                                {"UpperRight", TextAnchor::UpperRight},
                                {"MiddleLeft", TextAnchor::MiddleLeft},
                                {"MiddleCenter", TextAnchor::MiddleCenter},
                                {"MiddleRight", TextAnchor::MiddleRight},
                                {"LowerLeft", TextAnchor::LowerLeft},
                                {"LowerCenter", TextAnchor::LowerCenter},
                                {"LowerRight", TextAnchor::LowerRight}});
    EnumTable<ImageType>::Set({{"Simple", ImageType::Simple},
                               {"Sliced", ImageType::Sliced},
                               {"Filled", ImageType::Filled}});
    EnumTable<FillMethod>::Set({{"Horizontal", FillMethod::Horizontal},
                                {"Vertical", FillMethod::Vertical},
                                {"Radial360", FillMethod::Radial360}});
    EnumTable<ScreenMatchMode>::Set({{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                     {"Expand", ScreenMatchMode::Expand}});
    // The string, not the C++ class name, is what the type is registered under. Renaming the class
    // leaves the data readable, while changing the string breaks data that uses the old one.
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasGroup>("CanvasGroup");
    // Graphic is registered in its own right, besides being the base that Text names in its
    // Reflect.
    registry.Register<Graphic>("Graphic");
    registry.Register<Text>("Text");
    registry.Register<Image>("Image");
    registry.Register<Button>("Button");
    // This table stands among the registrations but is filled the same way as the ones above,
    // ahead of Slider.
    EnumTable<SliderDirection>::Set({{"LeftToRight", SliderDirection::LeftToRight},
                                     {"RightToLeft", SliderDirection::RightToLeft},
                                     {"BottomToTop", SliderDirection::BottomToTop},
                                     {"TopToBottom", SliderDirection::TopToBottom}});
    registry.Register<Toggle>("Toggle");
    registry.Register<Slider>("Slider");
    registry.Register<Scrollbar>("Scrollbar");
}

}  // namespace platform
