#pragma once

namespace platform {
class LayerTable;
}

// The game's own object layers, after the engine's built-in ones.
void RegisterGameLayers(platform::LayerTable& layers);
