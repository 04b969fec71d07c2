// FontSet: the game's typeface with a per-glyph fallback.
//
// The primary face (Comfortaa, regular and bold) covers Latin, Turkish and
// Cyrillic; characters it lacks (narrow no-break space U+202F, thin space
// U+2009, …) are drawn with the fallback face (Noto Sans). Faces are looked
// up in the resources' "Fonts/" folder first (a phone package ships them
// there), then in the system font folders.
#pragma once

#include <string>

#include "engine/label.h"

typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name

namespace Rimefold {

class FontSet {
public:
    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    bool Ok() const { return primary_[0] != nullptr; }
    // The face to draw `codepoint` with at `pixelSize`, already set to that size;
    // null when no font could be opened.
    TTF_Font* FontFor(char32_t codepoint, FontWeight weight, int pixelSize);
    // The primary face at `pixelSize` (line metrics come from it).
    TTF_Font* Primary(FontWeight weight, int pixelSize);

private:
    TTF_Font* Sized(TTF_Font* font, int pixelSize);

    TTF_Font* primary_[2] = {nullptr, nullptr};   // by weight
    TTF_Font* fallback_[2] = {nullptr, nullptr};
};

}  // namespace Rimefold
