/*
 * Turns shape parameters into vertex and index lists on the CPU. Flat-sided shapes go through
 * AddQuad, round ones describe an outline that Lathe sweeps around the Y axis, and terrain samples
 * layered noise on a grid. The builders keep no state, so the same arguments give the same mesh.
 * Positions, normals and uvs must grow in step, since one index addresses all three.
 */
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace platform {

// The other mesh's indices count from its own first vertex, so each is shifted by the vertex count
// held here before the copy: index 2 appended to an 8-vertex mesh becomes 10.
void Mesh::Append(const Mesh& other, Vector3 offset) {
    const auto base = static_cast<uint32_t>(positions.size());
    for (Vector3 p : other.positions)
        positions.push_back(p + offset);
    normals.insert(normals.end(), other.normals.begin(), other.normals.end());
    uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
    for (uint32_t i : other.indices)
        indices.push_back(base + i);
}

namespace {

constexpr float kPi = 3.14159265358979f;

// Corners must follow the quad's outline, as both triangles share the a-c diagonal. Each call adds
// its own four vertices, so neighbouring faces keep separate normals and hard edges.
void AddQuad(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
    const auto base = static_cast<uint32_t>(m.positions.size());
    m.positions.insert(m.positions.end(), {a, b, c, d});
    m.normals.insert(m.normals.end(), {n, n, n, n});
    m.uvs.insert(m.uvs.end(), {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A surface of revolution about Y from a profile of (radius, y) points.
Mesh Lathe(const std::vector<Vector2>& profile, const std::vector<Vector2>& profileNormals,
           int segments) {
    // Needs one normal per profile point, and at least two points because v divides by rings - 1.
    Mesh m;
    const int rings = static_cast<int>(profile.size());
    for (int r = 0; r < rings; ++r) {
        // The inclusive bound repeats the first column at the end of the ring, so u can reach 1
        // there instead of running back to 0 across the last segment.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float c = std::cos(a), sn = std::sin(a);
            m.positions.push_back({profile[r].x * c, profile[r].y, profile[r].x * sn});
            m.normals.push_back(
                Vector3{profileNormals[r].x * c, profileNormals[r].y, profileNormals[r].x * sn}
                    .normalized());
            m.uvs.push_back({static_cast<float>(s) / static_cast<float>(segments),
                             static_cast<float>(r) / static_cast<float>(rings - 1)});
        }
    }
    // With 24 segments a ring holds 25 vertices, so i0 + 25 is the same column one ring on.
    const auto stride = static_cast<uint32_t>(segments + 1);
    for (uint32_t r = 0; r + 1 < static_cast<uint32_t>(rings); ++r) {
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            const uint32_t i0 = r * stride + s, i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
            m.indices.insert(m.indices.end(), {i0, i2, i1, i1, i2, i3});
        }
    }
    return m;
}

float Hash(int x, int z, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(z) * 668265263u +
                 seed * 2246822519u;
    // Unsigned overflow wraps by definition, so negative cells and large products hash repeatably;
    // the low 16 bits then scale to 0..1 inclusive.
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

float ValueNoise(float x, float z, uint32_t seed) {
    // Rounding down, not towards zero, keeps the fraction in 0..1 for negative input: -0.25 gives
    // cell -1 and fraction 0.75. The cubic weight has zero slope at both ends, which avoids
    // creases between cells.
    const int x0 = static_cast<int>(std::floor(x)), z0 = static_cast<int>(std::floor(z));
    const float fx = x - static_cast<float>(x0), fz = z - static_cast<float>(z0);
    const float sx = fx * fx * (3 - 2 * fx), sz = fz * fz * (3 - 2 * fz);
    const float a = Hash(x0, z0, seed), b = Hash(x0 + 1, z0, seed);
    const float c = Hash(x0, z0 + 1, seed), d = Hash(x0 + 1, z0 + 1, seed);
    return Mathf::Lerp(Mathf::Lerp(a, b, sx), Mathf::Lerp(c, d, sx), sz);
}

}  // namespace

Mesh MeshBuilder::Box(Vector3 size) {
    Mesh m;
    const Vector3 h = size * 0.5f;
    AddQuad(m, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {0, 0, 1});
    AddQuad(m, {h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z},
            {0, 0, -1});
    AddQuad(m, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {1, 0, 0});
    AddQuad(m, {-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z},
            {-1, 0, 0});
    AddQuad(m, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}, {0, 1, 0});
    AddQuad(m, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z},
            {0, -1, 0});
    return m;
}

Mesh MeshBuilder::Sphere(float radius, int segments) {
    segments = std::max(segments, 3);
    std::vector<Vector2> profile, normals;
    // Counts bands from pole to pole, so the profile has one point more. The + 1 gives even 3
    // segments two bands, and so an equator between the poles.
    const int rings = segments / 2 + 1;
    for (int r = 0; r <= rings; ++r) {
        const float a = -kPi / 2 + kPi * static_cast<float>(r) / static_cast<float>(rings);
        profile.push_back({radius * std::cos(a), radius * std::sin(a)});
        normals.push_back({std::cos(a), std::sin(a)});
    }
    return Lathe(profile, normals, segments);
}

Mesh MeshBuilder::Capsule(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    // Distance from the centre to each cap's centre: height 2 and radius 0.5 give 0.5. A height
    // below the diameter gives 0, which leaves a sphere.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<Vector2> profile, normals;
    const int capRings = std::max(segments / 4, 2);
    for (int r = 0; r <= capRings; ++r) {
        const float a = -kPi / 2 + kPi / 2 * static_cast<float>(r) / static_cast<float>(capRings);
        profile.push_back({radius * std::cos(a), -half + radius * std::sin(a)});
        normals.push_back({std::cos(a), std::sin(a)});
    }
    // This cap starts at the same radius where the lower one ended, so the band Lathe makes
    // between those two rings is the straight wall.
    for (int r = 0; r <= capRings; ++r) {
        const float a = kPi / 2 * static_cast<float>(r) / static_cast<float>(capRings);
        profile.push_back({radius * std::cos(a), half + radius * std::sin(a)});
        normals.push_back({std::cos(a), std::sin(a)});
    }
    return Lathe(profile, normals, segments);
}

Mesh MeshBuilder::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    Mesh m = Lathe({{radius, -h}, {radius, h}}, {{1, 0}, {1, 0}}, segments);
    // Caps as flat lathes with an up or down normal.
    m.Append(Lathe({{0, h}, {radius, h}}, {{0, 1}, {0, 1}}, segments), {});
    m.Append(Lathe({{radius, -h}, {0, -h}}, {{0, -1}, {0, -1}}, segments), {});
    return m;
}

Mesh MeshBuilder::Plane(float width, float depth) {
    Mesh m;
    const float w = width / 2, d = depth / 2;
    AddQuad(m, {-w, 0, -d}, {w, 0, -d}, {w, 0, d}, {-w, 0, d}, {0, 1, 0});
    // Scales the 0..1 coordinates to metres, so a texture keeps its density on any size: a 10 by 5
    // plane runs to (10, 5).
    for (Vector2& uv : m.uvs)
        uv = Vector2{uv.x * width, uv.y * depth};
    return m;
}

Mesh MeshBuilder::Quad(float width, float height) {
    Mesh m;
    const float w = width / 2, h = height / 2;
    AddQuad(m, {-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}, {0, 0, -1});
    return m;
}

float MeshBuilder::TerrainHeight(float width, float depth, float maxHeight, uint32_t seed, float x,
                                 float z) {
    // Four coarse noise cells span each side, with finer layers at 8 and 16. The weights add up to
    // 1, so the sum stays in 0..1 before scaling. Terrain takes its vertices from here; between
    // them its flat triangles can differ slightly from this height.
    const float u = (x / width + 0.5f) * 4, v = (z / depth + 0.5f) * 4;
    const float n = 0.6f * ValueNoise(u, v, seed) + 0.3f * ValueNoise(u * 2, v * 2, seed + 1) +
                    0.1f * ValueNoise(u * 4, v * 4, seed + 2);
    return n * maxHeight;
}

Mesh MeshBuilder::Terrain(float width, float depth, int resolution, float maxHeight,
                          uint32_t seed) {
    resolution = std::clamp(resolution, 1, 512);
    Mesh m;
    const float step = 1.0f / static_cast<float>(resolution);
    auto height = [&](float x, float z) {
        return TerrainHeight(width, depth, maxHeight, seed, x, z);
    };
    for (int j = 0; j <= resolution; ++j) {
        for (int i = 0; i <= resolution; ++i) {
            const float x = (static_cast<float>(i) * step - 0.5f) * width;
            const float z = (static_cast<float>(j) * step - 0.5f) * depth;
            // Samples a twentieth of a cell's width to either side for the slope; width 40 at
            // resolution 20 gives 0.1 m. Height differences over 2 * e form an upward normal, and
            // at the border the noise simply continues outside the ground.
            const float e = 0.05f * width * step;
            const Vector3 n{height(x - e, z) - height(x + e, z), 2 * e,
                            height(x, z - e) - height(x, z + e)};
            m.positions.push_back({x, height(x, z), z});
            m.normals.push_back(n.normalized());
            m.uvs.push_back({static_cast<float>(i) * step * width / 4,
                             static_cast<float>(j) * step * depth / 4});
        }
    }
    const auto stride = static_cast<uint32_t>(resolution + 1);
    for (uint32_t j = 0; j < static_cast<uint32_t>(resolution); ++j) {
        for (uint32_t i = 0; i < static_cast<uint32_t>(resolution); ++i) {
            const uint32_t a = j * stride + i, b = a + 1, c = a + stride, d = c + 1;
            m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
        }
    }
    return m;
}

}  // namespace platform
