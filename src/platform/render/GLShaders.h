#pragma once

#include <string>

namespace platform {

// GLSL sources of the GL renderer, without their #version line: each is written in the part
// of GLSL that "#version 330 core" and "#version 300 es" share, and GLProgram puts Prefix in
// front for the context it runs on (desktop GL 3.3 or the phone's GLES 3.0).
struct GLShaders {
    // The #version and precision lines for a GLES (true) or desktop GL context.
    static std::string Prefix(bool gles);

    // Skinned meshes: instanced, joint matrices read from the bone texture; lit by kLitFragment.
    static const char* const kSkinnedVertex;
    static const char* const kSkinnedShadowVertex;
    static const char* const kLitVertex;
    // Untextured unless kTexturedDefine comes before it.
    static const char* const kLitFragment;
    static const char* const kTexturedDefine;
    static const char* const kShadowVertex;
    static const char* const kShadowFragment;
    static const char* const kSkyVertex;
    static const char* const kSkyFragment;
    static const char* const kFlatVertex;
    static const char* const kFlatFragment;
};

}  // namespace platform
