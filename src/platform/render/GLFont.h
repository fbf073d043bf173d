#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIDrawList.h"

namespace platform {

// Text drawing: DejaVu Sans (regular and bold, found through fontconfig) rasterised by
// SDL2_ttf, glyphs added on first use. The glyphs of every pixel size share one GL_R8 atlas,
// 1024 texels wide, whose height doubles (up to 2048) when a glyph no longer fits: its memory
// follows the glyphs drawn (a screen's texts in a dozen sizes take a few hundred kB), not the
// number of sizes. Lines break at '\n' and wrap at spaces to the rect's width.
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
    // The texture memory the glyphs take, in bytes.
    size_t atlasBytes() const;
    // The atlas's texture (0 before the first glyph) and its height in texels.
    unsigned int atlasTexture() const { return m_texture; }
    int atlasHeight() const { return m_atlasHeight; }

private:
    // A glyph's place in the atlas, in texels (its height grows, so no normalised uv here).
    struct Glyph {
        int x, y, width, height, advance;
    };
    // One pixel size of one weight: its font and the glyphs of it placed so far.
    struct Face;
    Face* FaceFor(int pixelSize, bool bold);
    const Glyph* GlyphFor(Face& face, char32_t codepoint);
    // Room for a w x h glyph (and a texel of gap): its corner, false when the atlas is full.
    bool Place(int w, int h, int& x, int& y);
    void GrowAtlas(int height);
    int Measure(Face& face, const std::u32string& line);
    std::vector<std::u32string> Wrap(Face& face, const std::u32string& text, float width);

    std::string m_regularPath, m_boldPath;
    std::map<std::pair<int, bool>, std::unique_ptr<Face>> m_faces;
    unsigned int m_texture = 0;
    int m_atlasHeight = 0;
    int m_penX = 1, m_penY = 1, m_rowHeight = 0;  // the shelf being filled
};

}  // namespace platform
