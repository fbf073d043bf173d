#pragma once

#include "platform/render/RenderFrame.h"

namespace platform {

class Engine;

// Fills a RenderFrame's 3D part from the engine's active objects.
class SceneGatherer {
public:
    static void Gather(Engine& engine, int screenWidth, int screenHeight, RenderFrame& frame);

private:
    static void Cameras(Engine& engine, int screenWidth, int screenHeight, RenderFrame& frame);
    static void Lighting(Engine& engine, RenderFrame& frame);
    static void Meshes(Engine& engine, RenderFrame& frame);
    static void SkinnedMeshes(Engine& engine, RenderFrame& frame);
    static void Effects(Engine& engine, RenderFrame& frame);
};

}  // namespace platform
