#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace platform {

// Draws the object's MeshFilter mesh with a simple lit material: a colour times an optional
// texture made by code (ProceduralTexture names: "checker", "bricks", "grass", "concrete",
// "wood", "metal", "noise"; "" = none).
class MeshRenderer : public Behaviour {
public:
    Color color = Color::White();
    std::string texture;
    Vector2 textureScale{1, 1};  // texture repeats per UV unit
    bool unlit = false;          // ignore lights and fog (muzzle flashes, markers)
    bool castShadows = true;
    bool receiveShadows = true;

    static void Reflect(TypeBuilder<MeshRenderer>& t) {
        t.Field("color", &MeshRenderer::color)
            .Field("texture", &MeshRenderer::texture)
            .Field("textureScale", &MeshRenderer::textureScale)
            .Field("unlit", &MeshRenderer::unlit)
            .Field("castShadows", &MeshRenderer::castShadows)
            .Field("receiveShadows", &MeshRenderer::receiveShadows);
    }
};

}  // namespace platform
