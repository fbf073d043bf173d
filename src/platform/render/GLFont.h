#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIDrawList.h"

namespace platform {

// Text drawing: DejaVu Sans (regular and bold, found through fontconfig) rasterised by
// SDL2_ttf into one GL_R8 glyph atlas per pixel size, glyphs added on first use. Lines break
// at '\n' and wrap at spaces to the rect's width.
class GLFont {
public:
    GLFont();
    ~GLFont();
    GLFont(const GLFont&) = delete;
    GLFont& operator=(const GLFont&) = delete;

    // False when no font file could be opened (text is then skipped).
    bool ok() const { return !m_regularPath.empty(); }
    // Appends the glyph quads of `text` (uv into the returned atlas; alpha in its red channel).
    // Returns 0 when nothing can be drawn.
    unsigned int Layout(const UIText& text, std::vector<UIVertex>& out);

private:
    struct Glyph {
        float u0, v0, u1, v1;
        int width, height, advance;
    };
    struct Atlas;
    Atlas* AtlasFor(int pixelSize, bool bold);
    const Glyph* GlyphFor(Atlas& atlas, char32_t codepoint);
    int Measure(Atlas& atlas, const std::u32string& line);
    std::vector<std::u32string> Wrap(Atlas& atlas, const std::u32string& text, float width);

    std::string m_regularPath, m_boldPath;
    std::map<std::pair<int, bool>, std::unique_ptr<Atlas>> m_atlases;
};

}  // namespace platform
