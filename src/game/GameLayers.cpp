/*
 * Names object layers 8 to 11 in the table the caller passes.
 */
#include "game/GameLayers.h"

#include "platform/core/Layers.h"

void RegisterGameLayers(platform::LayerTable& layers) {
    layers.SetName(8, "Player");
    layers.SetName(9, "Enemy");
    layers.SetName(10, "Weapon");
    layers.SetName(11, "Ragdoll");
}
