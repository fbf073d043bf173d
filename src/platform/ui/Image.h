#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A picture (a sprite drawn by code, by name; none = a plain rectangle) tinted by colour; a
// Filled image shows fillAmount of itself.
class Image : public Graphic {
public:
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;  // [Limit: 0..1], read by Filled images

    static void Reflect(TypeBuilder<Image>& t) {
        t.Base<Graphic>()
            .Field("sprite", &Image::sprite)
            .Field("imageType", &Image::type)  // "type" names the component in data
            .Field("fillMethod", &Image::fillMethod)
            .Field("fillAmount", &Image::fillAmount);
    }
};

}  // namespace platform
