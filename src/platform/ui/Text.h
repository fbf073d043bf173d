/*
 * Holds the data of a text element and the nine anchors its alignment can take; nothing here
 * draws.
 */
#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

// The value names are repeated by hand in the EnumTable in UITypes.cpp, so a new anchor needs a
// pair there too.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A text element.
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 24;  // canvas units [Limit: > 0]
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;

    static void Reflect(TypeBuilder<Text>& t) {
        t.Base<Graphic>()
            .Field("text", &Text::text)
            .Field("fontSize", &Text::fontSize)
            .Field("alignment", &Text::alignment)
            .Field("bold", &Text::bold);
    }
};

}  // namespace platform
