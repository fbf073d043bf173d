/*
 * Keeps one shared material per name; the static map holds a reference, so entries live until
 * program exit.
 */
#include "platform/physics/PhysicMaterial.h"

#include <map>

namespace platform {

std::shared_ptr<PhysicMaterial> PhysicMaterial::Named(const std::string& name) {
    static std::map<std::string, std::shared_ptr<PhysicMaterial>> library;
    auto& slot = library[name];
    if (!slot)
        slot = std::make_shared<PhysicMaterial>(name);
    return slot;
}

}  // namespace platform
