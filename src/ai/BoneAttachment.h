#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

namespace Kestrune::AI {

// Puts its object under a bone of the soldier it belongs to (the nearest ancestor with a
// bone of that name), keeping its local placement, so that a held rifle follows the hand and
// falls with it. Bones are made when the model wakes, so the move happens at Start, after the
// wake-up of the whole soldier. A bone that is not there is reported once, naming it; the
// object then stays where it is.
class BoneAttachment : public platform::Behaviour {
public:
    std::string bone;

    void Start() override;

    static void Reflect(platform::TypeBuilder<BoneAttachment>& t);
};

}  // namespace Kestrune::AI
