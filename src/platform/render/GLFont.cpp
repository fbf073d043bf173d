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

constexpr int kAtlasSize = 1024;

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

std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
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

struct GLFont::Atlas {
    TTF_Font* font = nullptr;
    GLuint texture = 0;
    int penX = 1, penY = 1, rowHeight = 0;
    int lineSkip = 0;
    std::map<char32_t, Glyph> glyphs;
    ~Atlas() {
        if (font != nullptr)
            TTF_CloseFont(font);
        if (texture != 0)
            glDeleteTextures(1, &texture);
    }
};

GLFont::GLFont() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0)
        return;
    m_regularPath =
        FindFont("DejaVu Sans:style=Book", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    m_boldPath =
        FindFont("DejaVu Sans:style=Bold", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    if (m_boldPath.empty())
        m_boldPath = m_regularPath;
}

GLFont::~GLFont() {
    m_atlases.clear();
}

GLFont::Atlas* GLFont::AtlasFor(int size, bool bold) {
    auto& slot = m_atlases[{size, bold}];
    if (slot)
        return slot.get();
    auto atlas = std::make_unique<Atlas>();
    atlas->font = TTF_OpenFont((bold ? m_boldPath : m_regularPath).c_str(), size);
    if (atlas->font == nullptr)
        return nullptr;
    atlas->lineSkip = TTF_FontLineSkip(atlas->font);
    glGenTextures(1, &atlas->texture);
    glBindTexture(GL_TEXTURE_2D, atlas->texture);
    std::vector<uint8_t> zero(static_cast<size_t>(kAtlasSize * kAtlasSize), 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 zero.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    slot = std::move(atlas);
    return slot.get();
}

const GLFont::Glyph* GLFont::GlyphFor(Atlas& a, char32_t cp) {
    if (auto it = a.glyphs.find(cp); it != a.glyphs.end())
        return &it->second;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (cp > 0xffff || TTF_GlyphMetrics32(a.font, static_cast<Uint32>(cp), &minx, &maxx, &miny,
                                          &maxy, &advance) != 0) {
        return cp == U'?' ? nullptr : GlyphFor(a, U'?');
    }
    Glyph g{0, 0, 0, 0, 0, 0, advance};
    SDL_Surface* rendered =
        TTF_RenderGlyph32_Blended(a.font, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
    SDL_Surface* s = rendered != nullptr
                         ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0)
                         : nullptr;
    if (rendered != nullptr)
        SDL_FreeSurface(rendered);
    if (s != nullptr) {
        if (a.penX + s->w + 1 > kAtlasSize) {
            a.penX = 1;
            a.penY += a.rowHeight + 1;
            a.rowHeight = 0;
        }
        if (a.penY + s->h + 1 <= kAtlasSize) {
            std::vector<uint8_t> alpha(static_cast<size_t>(s->w * s->h));
            for (int y = 0; y < s->h; ++y) {
                const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
                for (int x = 0; x < s->w; ++x)
                    alpha[static_cast<size_t>(y * s->w + x)] = row[x * 4 + 3];
            }
            glBindTexture(GL_TEXTURE_2D, a.texture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, a.penX, a.penY, s->w, s->h, GL_RED, GL_UNSIGNED_BYTE,
                            alpha.data());
            const float inv = 1.0f / kAtlasSize;
            g = Glyph{static_cast<float>(a.penX) * inv,
                      static_cast<float>(a.penY) * inv,
                      static_cast<float>(a.penX + s->w) * inv,
                      static_cast<float>(a.penY + s->h) * inv,
                      s->w,
                      s->h,
                      advance};
            a.penX += s->w + 1;
            a.rowHeight = std::max(a.rowHeight, s->h);
        }
        SDL_FreeSurface(s);
    }
    return &a.glyphs.emplace(cp, g).first->second;
}

int GLFont::Measure(Atlas& a, const std::u32string& line) {
    int w = 0;
    for (char32_t c : line) {
        if (const Glyph* g = GlyphFor(a, c))
            w += g->advance;
    }
    return w;
}

std::vector<std::u32string> GLFont::Wrap(Atlas& a, const std::u32string& text, float width) {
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
    const int size = std::clamp(static_cast<int>(std::lround(t.pixelSize)), 4, 256);
    Atlas* a = AtlasFor(size, t.bold);
    if (a == nullptr)
        return 0;
    const std::vector<std::u32string> lines =
        Wrap(*a, DecodeUtf8(t.text), std::max(t.rect.width, 1.0f));
    const int align = static_cast<int>(t.alignment);
    const int column = align % 3, row = align / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    const float total = static_cast<float>(a->lineSkip * static_cast<int>(lines.size()));
    float top = row == 0   ? t.rect.y + t.rect.height
                : row == 1 ? t.rect.y + (t.rect.height + total) / 2
                           : t.rect.y + total;
    for (const std::u32string& line : lines) {
        const float w = static_cast<float>(Measure(*a, line));
        float pen = column == 0   ? t.rect.x
                    : column == 1 ? t.rect.x + (t.rect.width - w) / 2
                                  : t.rect.x + t.rect.width - w;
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
                const UIVertex p0{{x0, y0}, {g->u0, g->v1}, t.color},
                    p1{{x1, y0}, {g->u1, g->v1}, t.color};
                const UIVertex p2{{x1, y1}, {g->u1, g->v0}, t.color},
                    p3{{x0, y1}, {g->u0, g->v0}, t.color};
                out.insert(out.end(), {p0, p1, p2, p0, p2, p3});
            }
            pen += static_cast<float>(g->advance);
        }
        top -= static_cast<float>(a->lineSkip);
    }
    return a->texture;
}

}  // namespace platform
