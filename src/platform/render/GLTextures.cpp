/*
 * Turns texture names into GL texture ids, making each sprite or procedural image on first request
 * and keeping it until destruction. It also owns the named offscreen targets, whose colour
 * textures are reached through the same lookup. A white texel stands in where a name yields
 * nothing. The GL context must be current for construction, destruction and the calls that create
 * textures.
 */
#include "platform/render/GLTextures.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "platform/render/ProceduralTexture.h"

namespace platform {

GLTextures::GLTextures() {
    const unsigned char white[4] = {255, 255, 255, 255};
    m_white = Upload(1, 1, white, false);
}

// m_white is never stored in m_textures, so it is deleted just once, here.
GLTextures::~GLTextures() {
    for (auto& [name, id] : m_textures)
        glDeleteTextures(1, &id);
    for (auto& [name, t] : m_targets) {
        glDeleteFramebuffers(1, &t.framebuffer);
        glDeleteTextures(1, &t.color);
        glDeleteRenderbuffers(1, &t.depth);
    }
    glDeleteTextures(1, &m_white);
}

// Expects w * h * 4 tightly packed bytes, bottom row first, and leaves the new texture bound.
unsigned int GLTextures::Upload(int w, int h, const unsigned char* rgba, bool repeat) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // This test must match the one below: a mipmapped filter on a texture without its mip levels
    // makes it incomplete, and it would not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    w > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    if (w > 1)
        glGenerateMipmap(GL_TEXTURE_2D);
    return id;
}

unsigned int GLTextures::Get(std::string_view name) {
    if (name.empty())
        return m_white;
    // "rt:map" finds the target "map". The result isn't put in m_textures, so a name asked for
    // before its target exists starts working once RenderTarget makes it.
    if (name.substr(0, 3) == "rt:") {
        auto it = m_targets.find(name.substr(3));
        return it != m_targets.end() ? it->second.color : m_white;
    }
    if (auto it = m_textures.find(name); it != m_textures.end())
        return it->second;
    unsigned int id = m_white;
    std::vector<uint8_t> pixels;
    // A sprite takes precedence over a procedural texture of the same name.
    if (const Sprite* s = m_sprites.Get(name)) {
        // Sprite rows run from the top; GL's from the bottom.
        pixels.resize(s->rgba.size());
        const size_t row = static_cast<size_t>(s->width) * 4;
        for (int y = 0; y < s->height; ++y) {
            // In a sprite 4 rows high, output row 0 comes from source row 3.
            std::copy_n(&s->rgba[static_cast<size_t>(s->height - 1 - y) * row], row,
                        &pixels[static_cast<size_t>(y) * row]);
        }
        id = Upload(s->width, s->height, pixels.data(), false);
    } else if (ProceduralTexture::Make(name, pixels)) {
        id = Upload(ProceduralTexture::kSize, ProceduralTexture::kSize, pixels.data(),
                    name != "particle");
    } else {
        m_unknown.insert(std::string(name));
        return m_white;
    }
    m_textures.emplace(std::string(name), id);
    return id;
}

// A size change reallocates storage under the same ids, so colour ids handed out by Get stay
// valid. The framebuffer is left bound only when storage was made, so callers can't rely on it
// being bound.
const GLTextures::Target& GLTextures::RenderTarget(const std::string& name, int w, int h) {
    Target& t = m_targets[name];
    if (t.framebuffer != 0 && t.width == w && t.height == h)
        return t;
    if (t.framebuffer == 0) {
        glGenFramebuffers(1, &t.framebuffer);
        glGenTextures(1, &t.color);
        glGenRenderbuffers(1, &t.depth);
    }
    t.width = w, t.height = h;
    glBindTexture(GL_TEXTURE_2D, t.color);
    // The null pointer allocates without filling: contents are undefined until cleared or drawn.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    return t;
}

}  // namespace platform
