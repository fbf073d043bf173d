// The glyph atlas under GL: what its texture memory follows, and that the glyphs already in it
// survive its growth.

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DriverLeaks.h"
#include "platform/render/GLFont.h"
#include "platform/window/Window.h"

namespace {

using namespace platform;

class GlyphAtlasTest : public ::testing::Test {
public:
    DriverLeaksIgnored driverLeaks;
    std::unique_ptr<Window> window;
    std::unique_ptr<GLFont> font;

    void SetUp() override {
        std::string error;
        WindowOptions options;
        options.vsync = false;
        options.width = 64;
        options.height = 64;
        window = Window::Create(options, error);
        if (!window)
            GTEST_SKIP() << "no GL context here: " << error;
        font = std::make_unique<GLFont>();
        if (!font->ok())
            GTEST_SKIP() << "no font file here";
    }
    void TearDown() override {
        font.reset();
        window.reset();
    }

    unsigned int Layout(const std::string& text, float size, bool bold,
                        std::vector<UIVertex>& out) {
        UIText t;
        t.text = text;
        t.rect = {0, 0, 4000, 400};
        t.pixelSize = size;
        t.bold = bold;
        return font->Layout(t, out);
    }

    // The atlas's texels under the first quad of `quads` (uv from its first and third
    // vertices), read back through a framebuffer.
    std::vector<uint8_t> TexelsUnder(const std::vector<UIVertex>& quads) {
        const int w = 1024, h = font->atlasHeight();
        std::vector<uint8_t> atlas(static_cast<size_t>(w * h));
        GLuint fbo = 0;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               font->atlasTexture(), 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RED, GL_UNSIGNED_BYTE, atlas.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo);
        const auto x0 = static_cast<int>(quads[0].uv.x * w + 0.5f);
        const auto x1 = static_cast<int>(quads[2].uv.x * w + 0.5f);
        const auto y0 = static_cast<int>(quads[2].uv.y * h + 0.5f);
        const auto y1 = static_cast<int>(quads[0].uv.y * h + 0.5f);
        std::vector<uint8_t> out;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x)
                out.push_back(atlas[static_cast<size_t>(y * w + x)]);
        }
        return out;
    }
};

// A menu and a HUD draw text in many sizes: the live texture memory is what their glyphs take,
// not an atlas reserved for each size.
TEST_F(GlyphAtlasTest, ManySizesShareOneSmallTexture) {
    std::set<unsigned int> textures;
    std::vector<UIVertex> quads;
    for (int size = 12; size <= 48; size += 4) {
        for (bool bold : {false, true})
            textures.insert(Layout("LEVEL 20 Mission 0123456789", size, bold, quads));
    }
    size_t bytes = 0;
    for (unsigned int t : textures) {
        if (glIsTexture(t) == GL_FALSE)
            continue;  // an atlas outgrown and replaced
        GLint w = 0, h = 0;
        glBindTexture(GL_TEXTURE_2D, t);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        bytes += static_cast<size_t>(w) * static_cast<size_t>(h);  // one byte a texel (R8)
    }
    EXPECT_LE(bytes, 512u * 1024u);
    EXPECT_EQ(bytes, font->atlasBytes());
}

// Glyphs placed before the atlas grows still read as they were written, and the uv the text
// gets afterwards points at them in the taller texture.
TEST_F(GlyphAtlasTest, GlyphsSurviveTheAtlasGrowing) {
    std::vector<UIVertex> before;
    Layout("W", 24, false, before);
    ASSERT_FALSE(before.empty());
    const int firstHeight = font->atlasHeight();
    const std::vector<uint8_t> written = TexelsUnder(before);
    ASSERT_GT(*std::max_element(written.begin(), written.end()), 200);

    std::vector<UIVertex> big;
    Layout("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 120, true, big);
    ASSERT_GT(font->atlasHeight(), firstHeight);

    std::vector<UIVertex> after;
    Layout("W", 24, false, after);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(TexelsUnder(after), written);
}

}  // namespace
