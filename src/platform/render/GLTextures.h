#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/ui/SpriteLibrary.h"

namespace platform {

// GL textures by name, made on first use: "" = white, SpriteLibrary sprites, ProceduralTexture
// surfaces, and "rt:<name>" camera targets. Unknown names draw white (warned once to stderr
// of the log sink via `unknown`).
class GLTextures {
public:
    struct Target {
        unsigned int framebuffer = 0, color = 0, depth = 0;
        int width = 0, height = 0;
    };
    GLTextures();
    ~GLTextures();
    GLTextures(const GLTextures&) = delete;
    GLTextures& operator=(const GLTextures&) = delete;

    // The texture id for a name (never 0).
    unsigned int Get(std::string_view name);
    // A colour+depth framebuffer for a camera target of that size (re-made on resize).
    const Target& RenderTarget(const std::string& name, int width, int height);
    // Names asked for that do not exist, for the log.
    const std::set<std::string, std::less<>>& unknown() const { return m_unknown; }

private:
    unsigned int Upload(int width, int height, const unsigned char* rgba, bool repeat);

    SpriteLibrary m_sprites;
    std::map<std::string, unsigned int, std::less<>> m_textures;
    std::map<std::string, Target, std::less<>> m_targets;
    std::set<std::string, std::less<>> m_unknown;
    unsigned int m_white = 0;
};

}  // namespace platform
