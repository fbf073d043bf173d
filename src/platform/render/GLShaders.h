#pragma once

namespace platform {

// GLSL sources of the GL renderer. Written as "#version 330 core" but kept to what
// "#version 300 es" also accepts, so a phone build only swaps the first line.
struct GLShaders {
    static const char* const kLitVertex;
    static const char* const kLitFragment;
    static const char* const kShadowVertex;
    static const char* const kShadowFragment;
    static const char* const kSkyVertex;
    static const char* const kSkyFragment;
    static const char* const kFlatVertex;
    static const char* const kFlatFragment;
};

}  // namespace platform
