#pragma once

namespace platform {
class TypeRegistry;

// Registers the audio components (sources, the listener) for scene data.
void RegisterAudioTypes(TypeRegistry& registry);
}  // namespace platform
