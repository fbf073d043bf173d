/*
 * Paints named surface patterns into an RGBA byte buffer. Make looks the name up once through
 * ShaderFor, then calls the returned function for every texel and converts its floats to bytes.
 * Most patterns layer the hash-based noise from Fbm over a base colour. Fixed seeds make the
 * result the same on each run.
 */
#include "platform/render/ProceduralTexture.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace platform {

namespace {

float Hash(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
                 static_cast<uint32_t>(seed) * 83492791u;
    // Mixes the high bits down, then scales 16 of them to 0..1 inclusive.
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Smooth value noise that tiles every `period` cells.
float Noise(float x, float y, int period, int seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto h = [&](int i, int j) {
        // The double modulo also wraps negative cells: with period 8, cell -1 becomes 7 and cell 8
        // becomes 0, so opposite edges share values.
        return Hash((i % period + period) % period, (j % period + period) % period, seed);
    };
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = h(x0, y0) + (h(x0 + 1, y0) - h(x0, y0)) * sx;
    const float b = h(x0, y0 + 1) + (h(x0 + 1, y0 + 1) - h(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

// Each layer's period equals its frequency, so the sum repeats when u or v grows by 1. The weights
// total 1, which keeps the result in 0..1.
float Fbm(float u, float v, int seed) {
    return 0.5f * Noise(u * 8, v * 8, 8, seed) + 0.3f * Noise(u * 16, v * 16, 16, seed + 1) +
           0.2f * Noise(u * 32, v * 32, 32, seed + 2);
}

using Shader = std::function<void(float u, float v, int x, int y, float* rgba)>;

// The returned function writes colour in 0..1 and may leave alpha alone, as Make presets it to 1.
// An unknown name gives an empty function.
Shader ShaderFor(std::string_view name) {
    if (name == "checker") {
        return [](float, float, int x, int y, float* c) {
            const float k = ((x / 16 + y / 16) % 2) ? 1.0f : 0.6f;
            c[0] = c[1] = c[2] = k;
        };
    }
    if (name == "bricks") {
        return [](float u, float v, int x, int y, float* c) {
            const int row = y / 16;
            // Odd rows shift by half of the 32-texel brick: in row 1 the upright joint falls at x
            // = 16, in row 0 at x = 0.
            const int bx = (x + (row % 2) * 16) % 32;
            const bool mortar = (y % 16) < 2 || bx < 2;
            const float n = 0.85f + 0.15f * Fbm(u, v, 3);
            c[0] = mortar ? 0.8f : 0.75f * n, c[1] = mortar ? 0.8f : 0.42f * n,
            c[2] = mortar ? 0.78f : 0.33f * n;
        };
    }
    if (name == "grass" || name == "dirt") {
        const bool grass = name == "grass";
        return [grass](float u, float v, int x, int y, float* c) {
            // Broad patches plus a small per-texel speckle; n stays within 0.65..1.05.
            const float n = 0.7f + 0.3f * Fbm(u, v, 5) + 0.1f * (Hash(x, y, 9) - 0.5f);
            c[0] = (grass ? 0.45f : 0.55f) * n, c[1] = (grass ? 0.75f : 0.45f) * n,
            c[2] = (grass ? 0.35f : 0.32f) * n;
        };
    }
    if (name == "concrete" || name == "noise") {
        return [](float u, float v, int x, int y, float* c) {
            c[0] = c[1] = c[2] = 0.72f + 0.2f * Fbm(u, v, 7) + 0.08f * (Hash(x, y, 2) - 0.5f);
        };
    }
    if (name == "wood") {
        return [](float u, float v, int, int, float* c) {
            // Twelve whole waves across u let the grain meet itself at the edges, while the noise
            // bends the lines.
            const float ring = 0.5f + 0.5f * std::sin((u * 12 + 2 * Fbm(u, v, 4)) * 6.2831853f);
            c[0] = 0.6f + 0.2f * ring, c[1] = 0.42f + 0.15f * ring, c[2] = 0.25f + 0.08f * ring;
        };
    }
    if (name == "metal") {
        return [](float u, float v, int, int y, float* c) {
            // Shrinking u stretches the noise into streaks along x, and the sine varies whole
            // rows.
            c[0] = c[1] = c[2] =
                0.7f + 0.1f * Fbm(u * 0.2f, v, 11) + 0.05f * std::sin(static_cast<float>(y));
        };
    }
    if (name == "water") {
        return [](float u, float v, int, int, float* c) {
            const float n = Fbm(u, v, 13);
            c[0] = 0.35f + 0.2f * n, c[1] = 0.55f + 0.2f * n, c[2] = 0.8f + 0.2f * n;
        };
    }
    if (name == "particle") {
        return [](float u, float v, int, int, float* c) {
            const float d = std::hypot(u - 0.5f, v - 0.5f) * 2;
            c[0] = c[1] = c[2] = 1;
            // Alpha falls from 1 at the centre to 0 at the inscribed circle; squaring softens it,
            // so halfway out it is 0.25. The clamp keeps the corners at 0.
            c[3] = std::clamp(1 - d, 0.0f, 1.0f);
            c[3] *= c[3];
        };
    }
    return nullptr;
}

}  // namespace

bool ProceduralTexture::Make(std::string_view name, std::vector<uint8_t>& rgba) {
    const Shader shader = ShaderFor(name);
    // A false return leaves the caller's buffer untouched.
    if (!shader)
        return false;
    rgba.assign(static_cast<size_t>(kSize * kSize * 4), 255);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Reset for each texel, so patterns that skip alpha stay opaque.
            float c[4] = {1, 1, 1, 1};
            // The half offset samples texel centres, which keeps u and v strictly inside 0..1.
            shader((static_cast<float>(x) + 0.5f) / kSize, (static_cast<float>(y) + 0.5f) / kSize,
                   x, y, c);
            for (int i = 0; i < 4; ++i) {
                // Rows are packed without padding, four bytes per texel. Clamping comes first so
                // the byte cannot wrap; 0.6 becomes 153.
                rgba[static_cast<size_t>((y * kSize + x) * 4 + i)] =
                    static_cast<uint8_t>(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255));
            }
        }
    }
    return true;
}

}  // namespace platform
