// Renders a label's text into a surface: lines broken to fit a box, the size
// shrunk to fit when asked, each character drawn with the face that has it.
// The result is white with straight alpha, so one texture serves every tint.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/label.h"

struct SDL_Surface;

namespace Rimefold {

class FontSet;
class GlyphStrike;

struct TextRequest {
    std::string_view text;
    FontWeight weight = FontWeight::Regular;
    int pixelSize = 16;
    int minPixelSize = 8;
    bool autoShrink = false;
    bool wrap = true;
    int boxWidth = 0;   // pixels
    int boxHeight = 0;  // pixels
    TextAlign align = TextAlign::Center;
    float lineSpacing = 1.0f;
};

// The request that draws `label` at `pixelSize` in a box of that many pixels.
TextRequest TextRequestFor(const Label& label, int pixelSize, int boxWidth, int boxHeight);

// A new surface the caller frees (SDL_FreeSurface), or null for empty text or no font.
SDL_Surface* RenderText(FontSet& fonts, const TextRequest& request);

// A text laid out as glyphs of atlases: the same block RenderText makes, each
// glyph a rectangle of its strike's atlas placed in the block's pixels.
struct GlyphText {
    struct Glyph {
        uint8_t strike = 0;  // in `strikes`
        int16_t atlasX = 0, atlasY = 0;
        int16_t width = 0, height = 0;
        int16_t x = 0, y = 0;  // top-left in the block, y downward
    };
    int width = 0;
    int height = 0;
    std::vector<Glyph> glyphs;
    std::vector<std::shared_ptr<GlyphStrike>> strikes;  // held while the text is
};

// Lays the request out as RenderText would draw it; false when some glyph
// cannot come from an atlas (RenderText then draws it).
bool LayOutGlyphs(FontSet& fonts, const TextRequest& request, GlyphText& out);

// The pixel size RenderText draws the text at when it fits its box: the
// request's size, or with autoShrink a smaller one down to minPixelSize;
// 0 when it does not fit even so, or without a font.
int FittingPixelSize(FontSet& fonts, const TextRequest& request);

}  // namespace Rimefold
