/*
 * Turns text into textured triangles, rasterising each glyph once into a shared atlas texture.
 * Layout decodes the UTF-8, wraps it into lines and measures them; measuring goes through
 * GlyphFor, which rasterises missing glyphs and has Place find them room, and Place calls
 * GrowAtlas when the shelves outgrow the texture. The quads are built only after that, because
 * their v coordinates depend on the final atlas height. A GL context must be current for layout
 * and for destruction.
 */
#include "platform/render/GLFont.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace platform {

namespace {

constexpr int kAtlasWidth = 1024;
// Doubling from here meets the maximum exactly (128, 256, 512, 1024, 2048), so the growth loop in
// Place cannot step over it.
constexpr int kFirstAtlasHeight = 128;
// The largest texture every GLES 3.0 device takes.
constexpr int kMaxAtlasHeight = 2048;

// Asks fontconfig for the file that best matches `pattern`. The match may be another font when the
// wanted one is not installed; the fixed path is tried only when fontconfig gives no file. An
// empty result means neither way found one.
std::string FindFont(const char* pattern, const char* fallback) {
    std::string path;
    if (FcInit() != 0) {
        FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
        FcConfigSubstitute(nullptr, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(nullptr, pat, &result)) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
                // The string belongs to the match, so it is copied before the pattern is
                // destroyed.
                path = reinterpret_cast<const char*>(file);
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pat);
    }
    if (path.empty() && std::filesystem::exists(fallback))
        path = fallback;
    return path;
}

// The lead byte tells how many bytes follow and how many of its own low bits count. For C3 A9, C3
// announces one more byte and gives 3; then (3 << 6) | 29 hex is E9, the code point of é.
std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A byte that cannot start a sequence, or a sequence cut off by the end of the string,
        // becomes one '?' and decoding resumes at the next byte, so the loop always advances.
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
            out.push_back(U'?');
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : (c & (0x3f >> extra));
        for (int k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3f);
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

}  // namespace

struct GLFont::Face {
    TTF_Font* font = nullptr;
    int lineSkip = 0;
    std::map<char32_t, Glyph> glyphs;
    ~Face() {
        if (font != nullptr)
            TTF_CloseFont(font);
    }
};

GLFont::GLFont() {
    // If SDL_ttf cannot start, both paths stay empty, ok() is false and Layout draws nothing.
    if (TTF_WasInit() == 0 && TTF_Init() != 0)
        return;
    m_regularPath =
        FindFont("DejaVu Sans:style=Book", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    m_boldPath =
        FindFont("DejaVu Sans:style=Bold", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    // Bold text falls back to the regular face rather than vanishing.
    if (m_boldPath.empty())
        m_boldPath = m_regularPath;
}

GLFont::~GLFont() {
    m_faces.clear();
    if (m_texture != 0)
        glDeleteTextures(1, &m_texture);
}

size_t GLFont::atlasBytes() const {
    return static_cast<size_t>(kAtlasWidth) * static_cast<size_t>(m_atlasHeight);
}

GLFont::Face* GLFont::FaceFor(int size, bool bold) {
    // The key is inserted even when the font then fails to open; its pointer stays null, so the
    // next call tries again.
    auto& slot = m_faces[{size, bold}];
    if (slot)
        return slot.get();
    auto face = std::make_unique<Face>();
    face->font = TTF_OpenFont((bold ? m_boldPath : m_regularPath).c_str(), size);
    if (face->font == nullptr)
        return nullptr;
    face->lineSkip = TTF_FontLineSkip(face->font);
    slot = std::move(face);
    return slot.get();
}

// A new, cleared texture of `height` rows (the gaps between glyphs must read as empty under
// linear filtering), the old rows copied over on the GPU.
void GLFont::GrowAtlas(int height) {
    GLuint next = 0;
    glGenTextures(1, &next);
    glBindTexture(GL_TEXTURE_2D, next);
    const std::vector<uint8_t> zero(static_cast<size_t>(kAtlasWidth) * static_cast<size_t>(height),
                                    0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasWidth, height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 zero.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (m_texture != 0) {
        GLint readBinding = 0;
        // Text is laid out in the middle of a frame, so the read framebuffer of the caller is put
        // back after the copy. The draw framebuffer is not touched.
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readBinding);
        GLuint fbo = 0;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture,
                               0);
        // Reads the old atlas through the framebuffer and writes into the new texture, which is
        // still the one bound to GL_TEXTURE_2D. Texel positions stay the same, so the stored glyph
        // places remain right.
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, kAtlasWidth, m_atlasHeight);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readBinding));
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &m_texture);
    }
    m_texture = next;
    m_atlasHeight = height;
}

// Packs glyphs on shelves, left to right, with a texel of gap on each side. A 10 x 12 glyph placed
// at (1, 1) moves the pen to x = 12; when the row is full, the next shelf starts at y = 1 + 12 + 1
// = 14 if 12 was its tallest glyph.
bool GLFont::Place(int w, int h, int& x, int& y) {
    if (w + 2 > kAtlasWidth || h + 2 > kMaxAtlasHeight)
        return false;
    if (m_penX + w + 1 > kAtlasWidth) {
        m_penX = 1;
        m_penY += m_rowHeight + 1;
        m_rowHeight = 0;
    }
    int height = std::max(m_atlasHeight, kFirstAtlasHeight);
    // With the pen at y = 120, a glyph 20 texels high needs 141 rows, so a 128-row atlas doubles
    // to 256.
    while (m_penY + h + 1 > height && height < kMaxAtlasHeight)
        height *= 2;
    if (m_penY + h + 1 > height)
        return false;
    if (height != m_atlasHeight)
        GrowAtlas(height);
    x = m_penX, y = m_penY;
    m_penX += w + 1;
    m_rowHeight = std::max(m_rowHeight, h);
    return true;
}

// Returns a pointer into the face's map, whose nodes do not move when later glyphs are added. A
// code point beyond 16 bits, or one without metrics, is drawn as '?'; when '?' itself has none the
// result is null, which also ends the recursion.
const GLFont::Glyph* GLFont::GlyphFor(Face& f, char32_t cp) {
    if (auto it = f.glyphs.find(cp); it != f.glyphs.end())
        return &it->second;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (cp > 0xffff || TTF_GlyphMetrics32(f.font, static_cast<Uint32>(cp), &minx, &maxx, &miny,
                                          &maxy, &advance) != 0) {
        return cp == U'?' ? nullptr : GlyphFor(f, U'?');
    }
    // Starts with no size but with its advance. If rendering fails or the atlas is full, this is
    // what gets cached: the text keeps its spacing, nothing is drawn there, and the glyph is not
    // tried again.
    Glyph g{0, 0, 0, 0, advance};
    SDL_Surface* rendered =
        TTF_RenderGlyph32_Blended(f.font, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
    SDL_Surface* s = rendered != nullptr
                         ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0)
                         : nullptr;
    if (rendered != nullptr)
        SDL_FreeSurface(rendered);
    int x = 0, y = 0;
    if (s != nullptr && Place(s->w, s->h, x, y)) {
        std::vector<uint8_t> alpha(static_cast<size_t>(s->w * s->h));
        for (int row = 0; row < s->h; ++row) {
            // Rows are stepped by the pitch, which may be larger than four bytes times the width.
            // The fourth byte of each pixel is the alpha, the glyph's coverage; the colour comes
            // later from the vertices.
            const auto* pixels = static_cast<const uint8_t*>(s->pixels) + row * s->pitch;
            for (int col = 0; col < s->w; ++col)
                alpha[static_cast<size_t>(row * s->w + col)] = pixels[col * 4 + 3];
        }
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, s->w, s->h, GL_RED, GL_UNSIGNED_BYTE, alpha.data());
        g = Glyph{x, y, s->w, s->h, advance};
    }
    if (s != nullptr)
        SDL_FreeSurface(s);
    return &f.glyphs.emplace(cp, g).first->second;
}

// Sums the advances. It also puts every glyph of the line into the atlas, which Layout counts on.
int GLFont::Measure(Face& a, const std::u32string& line) {
    int w = 0;
    for (char32_t c : line) {
        if (const Glyph* g = GlyphFor(a, c))
            w += g->advance;
    }
    return w;
}

// Greedy wrapping: a word joins the line unless that makes it too wide. At width 100, if "aa bb"
// measures 85 and "aa bb cc" 130, "cc" starts a new line. A single word wider than the rect keeps
// a line to itself, unbroken. Empty text gives one empty line.
std::vector<std::u32string> GLFont::Wrap(Face& a, const std::u32string& text, float width) {
    std::vector<std::u32string> lines;
    std::u32string current;
    auto flushWord = [&](std::u32string& word) {
        const std::u32string candidate = current.empty() ? word : current + U' ' + word;
        if (!current.empty() && static_cast<float>(Measure(a, candidate)) > width) {
            lines.push_back(current);
            current = word;
        } else {
            current = candidate;
        }
        word.clear();
    };
    std::u32string word;
    for (char32_t c : text) {
        if (c == U'\n') {
            flushWord(word);
            lines.push_back(current);
            current.clear();
        } else if (c == U' ') {
            flushWord(word);
        } else {
            word.push_back(c);
        }
    }
    flushWord(word);
    lines.push_back(current);
    return lines;
}

unsigned int GLFont::Layout(const UIText& t, std::vector<UIVertex>& out) {
    if (!ok())
        return 0;
    // Sizes are rounded to whole pixels, so 13.6 and 14.2 share one face, and the clamp bounds how
    // large a glyph can get.
    const int size = std::clamp(static_cast<int>(std::lround(t.pixelSize)), 4, 256);
    Face* a = FaceFor(size, t.bold);
    if (a == nullptr)
        return 0;
    const std::vector<std::u32string> lines =
        Wrap(*a, DecodeUtf8(t.text), std::max(t.rect.width, 1.0f));
    const int align = static_cast<int>(t.alignment);
    const int column = align % 3, row = align / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    // Every glyph of the text is placed before any uv is made: a glyph that grows the atlas
    // changes its height and so every v.
    for (const std::u32string& line : lines)
        Measure(*a, line);
    const float invW = 1.0f / static_cast<float>(kAtlasWidth);
    const float invH = 1.0f / static_cast<float>(std::max(m_atlasHeight, 1));
    const float total = static_cast<float>(a->lineSkip * static_cast<int>(lines.size()));
    // y grows upward and `top` is the upper edge of the first line. Centred in a rect from 0 to
    // 100, two lines of 20 start at (100 + 40) / 2 = 70 and end at 30.
    float top = row == 0   ? t.rect.y + t.rect.height
                : row == 1 ? t.rect.y + (t.rect.height + total) / 2
                           : t.rect.y + total;
    for (const std::u32string& line : lines) {
        const float w = static_cast<float>(Measure(*a, line));
        float pen = column == 0   ? t.rect.x
                    : column == 1 ? t.rect.x + (t.rect.width - w) / 2
                                  : t.rect.x + t.rect.width - w;
        // Whole-pixel positions put one texel on one pixel, so linear filtering does not blur the
        // glyphs.
        pen = std::round(pen);
        const float lineTop = std::round(top);
        for (char32_t c : line) {
            const Glyph* g = GlyphFor(*a, c);
            if (g == nullptr)
                continue;
            if (g->width > 0) {
                const float x0 = pen, x1 = pen + static_cast<float>(g->width);
                const float y1 = lineTop, y0 = lineTop - static_cast<float>(g->height);
                // Atlas rows run from the top of each glyph image.
                const float u0 = static_cast<float>(g->x) * invW;
                const float u1 = static_cast<float>(g->x + g->width) * invW;
                const float v0 = static_cast<float>(g->y) * invH;
                const float v1 = static_cast<float>(g->y + g->height) * invH;
                // The image's first row (v0) goes to the upper edge (y1), which turns the top-down
                // atlas image upright in a y-up space.
                const UIVertex p0{{x0, y0}, {u0, v1}, t.color}, p1{{x1, y0}, {u1, v1}, t.color};
                const UIVertex p2{{x1, y1}, {u1, v0}, t.color}, p3{{x0, y1}, {u0, v0}, t.color};
                out.insert(out.end(), {p0, p1, p2, p0, p2, p3});
            }
            // Outside the size test, so a glyph without an image still moves the pen.
            pen += static_cast<float>(g->advance);
        }
        top -= static_cast<float>(a->lineSkip);
    }
    return m_texture;
}

}  // namespace platform
