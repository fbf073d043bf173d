#pragma once

#include <cstdint>

#include "platform/render/Mesh.h"

namespace platform {

// Meshes made by code, centred on the origin unless said otherwise. Sizes in metres.
class MeshBuilder {
public:
    // An axis-aligned box. [Limit: size components > 0]
    static Mesh Box(Vector3 size);
    // A UV sphere. [Limit: radius > 0, segments >= 3]
    static Mesh Sphere(float radius, int segments = 24);
    // A Y-axis capsule of total `height` (caps included). [Limit: height >= 2 * radius]
    static Mesh Capsule(float radius, float height, int segments = 16);
    // A Y-axis cylinder with caps. [Limit: radius > 0, height > 0, segments >= 3]
    static Mesh Cylinder(float radius, float height, int segments = 24);
    // A flat quad in the XZ plane facing +Y. [Limit: width, depth > 0]
    static Mesh Plane(float width, float depth);
    // A quad in the XY plane facing -Z (towards a default camera), for sprites and decals.
    static Mesh Quad(float width, float height);
    // A height field in the XZ plane, `resolution` cells a side, heights from smooth value
    // noise in [0, maxHeight]; the same seed gives the same ground.
    // [Limit: resolution 1..512, maxHeight >= 0]
    static Mesh Terrain(float width, float depth, int resolution, float maxHeight, uint32_t seed);
    // Height of Terrain(...) at local (x, z), for placing objects on it.
    static float TerrainHeight(float width, float depth, float maxHeight, uint32_t seed, float x,
                               float z);
};

}  // namespace platform
