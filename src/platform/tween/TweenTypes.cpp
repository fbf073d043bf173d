/*
 * Ties the text names of the easing and loop enumerations to their enumerators by filling one
 * EnumTable for each enumeration. The work is a single function with no state of its own; what it
 * sets lives in the tables, which are picked by enum type.
 */
#include "platform/tween/TweenTypes.h"

#include "platform/core/EnumTable.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

namespace platform {

// The names are written out by hand, so a new enumerator needs its own row here, and renaming a
// string changes what scene data has to say. The registry parameter is left unnamed because the
// tables are reached through their static Set and not through it.
void RegisterTweenTypes(TypeRegistry& /*registry*/) {
    EnumTable<Ease>::Set({{"Linear", Ease::Linear},
                          {"InQuad", Ease::InQuad},
                          {"OutQuad", Ease::OutQuad},
                          {"InOutQuad", Ease::InOutQuad},
                          {"InCubic", Ease::InCubic},
                          {"OutCubic", Ease::OutCubic},
                          {"InOutCubic", Ease::InOutCubic},
                          {"InQuart", Ease::InQuart},
                          {"OutQuart", Ease::OutQuart},
                          {"InOutQuart", Ease::InOutQuart},
                          {"InQuint", Ease::InQuint},
                          {"OutQuint", Ease::OutQuint},
                          {"InOutQuint", Ease::InOutQuint},
                          {"InSine", Ease::InSine},
                          {"OutSine", Ease::OutSine},
                          {"InOutSine", Ease::InOutSine},
                          {"InExpo", Ease::InExpo},
                          {"OutExpo", Ease::OutExpo},
                          {"InOutExpo", Ease::InOutExpo},
                          {"InCirc", Ease::InCirc},
                          {"OutCirc", Ease::OutCirc},
                          {"InOutCirc", Ease::InOutCirc},
                          {"InBack", Ease::InBack},
                          {"OutBack", Ease::OutBack},
                          {"InOutBack", Ease::InOutBack},
                          {"InBounce", Ease::InBounce},
                          {"OutBounce", Ease::OutBounce},
                          {"InOutBounce", Ease::InOutBounce},
                          {"InElastic", Ease::InElastic},
                          {"OutElastic", Ease::OutElastic},
                          {"InOutElastic", Ease::InOutElastic},
                          {"Punch", Ease::Punch},
                          {"Spring", Ease::Spring}});
    // LoopType has its own table, so its names cannot clash with those of Ease.
    EnumTable<LoopType>::Set(
        {{"None", LoopType::None}, {"Loop", LoopType::Loop}, {"PingPong", LoopType::PingPong}});
}

}  // namespace platform
