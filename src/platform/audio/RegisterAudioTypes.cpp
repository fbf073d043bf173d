/*
 * Puts AudioSource and AudioListener into the caller's type registry, each under a text key equal
 * to its class name.
 */
#include "platform/audio/RegisterAudioTypes.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

void RegisterAudioTypes(TypeRegistry& registry) {
    registry.Register<AudioSource>("AudioSource");
    registry.Register<AudioListener>("AudioListener");
}

}  // namespace platform
