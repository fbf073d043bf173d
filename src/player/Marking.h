#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

namespace Kestrune {

enum class MarkItem { Grab = 0, Ladder = 1, Water = 2, EnterWater = 3 };

// What a scene object is for: grabbing, a ladder, water or a water entry.
class Marking : public platform::Behaviour {
public:
    MarkItem markItem = MarkItem::Grab;

    MarkItem GetMark() const { return markItem; }
    bool CompareMark(MarkItem mark) const { return mark == markItem; }

    static void Reflect(platform::TypeBuilder<Marking>& t) {
        t.Field("markItem", &Marking::markItem);
    }
};

}  // namespace Kestrune
