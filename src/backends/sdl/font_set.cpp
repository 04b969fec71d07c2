/*
 * Opens a regular and a bold face of a primary and a fallback font once, then picks between them
 * per character. Index 0 is regular and 1 is bold; a missing bold face gives way to the regular
 * one. The set owns the fonts and resizes them in place, so a returned font keeps its size only
 * until the same face is asked for again.
 */
#include "backends/sdl/font_set.h"

#include <SDL_ttf.h>

#include <initializer_list>

#include "engine/resources.h"
#include "platform/log.h"

namespace Rimefold {
namespace {

// Searches every folder for one name before trying the next, so an earlier name installed on the
// system wins over a later bundled one. The opening size is provisional: Sized sets the real one.
TTF_Font* OpenFirst(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const std::string bundled = Resources::Root() + "/Fonts/" + name;
        if (TTF_Font* f = TTF_OpenFont(bundled.c_str(), 32)) return f;
        for (const char* folder : {"/usr/share/fonts/truetype/comfortaa/", "/usr/share/fonts/truetype/noto/"}) {
            const std::string path = std::string(folder) + name;
            if (TTF_Font* f = TTF_OpenFont(path.c_str(), 32)) return f;
        }
    }
    return nullptr;
}

}  // namespace

FontSet::FontSet() {
    primary_[0] = OpenFirst({"Comfortaa-Regular.ttf", "NotoSans-Regular.ttf"});
    primary_[1] = OpenFirst({"Comfortaa-Bold.ttf", "Comfortaa-Regular.ttf", "NotoSans-Bold.ttf"});
    fallback_[0] = OpenFirst({"NotoSans-Regular.ttf"});
    fallback_[1] = OpenFirst({"NotoSans-Bold.ttf", "NotoSans-Regular.ttf"});
    if (!primary_[0]) Log::Error("[Engine] no font found (install fonts-comfortaa and fonts-noto-core); text is not drawn");
    if (primary_[0] && !fallback_[0]) Log::Warning("[Engine] fallback font Noto Sans missing; some characters may not show");
    for (TTF_Font* f : primary_) {
        if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    }
}

FontSet::~FontSet() {
    // Slots that fell back to the same file still hold separate handles, so each is closed once.
    for (TTF_Font* f : primary_) {
        if (f) TTF_CloseFont(f);
    }
    for (TTF_Font* f : fallback_) {
        if (f) TTF_CloseFont(f);
    }
}

TTF_Font* FontSet::Sized(TTF_Font* font, int pixelSize) {
    if (font) TTF_SetFontSize(font, pixelSize < 1 ? 1 : pixelSize);
    return font;
}

TTF_Font* FontSet::Primary(FontWeight weight, int pixelSize) {
    const int w = weight == FontWeight::Bold ? 1 : 0;
    return Sized(primary_[w] ? primary_[w] : primary_[0], pixelSize);
}

TTF_Font* FontSet::FontFor(char32_t codepoint, FontWeight weight, int pixelSize) {
    const int w = weight == FontWeight::Bold ? 1 : 0;
    TTF_Font* primary = primary_[w] ? primary_[w] : primary_[0];
    if (!primary) return nullptr;
    // ASCII skips the glyph lookup and stays with the primary. With no fallback open, the primary
    // is returned even for a glyph it lacks, so null means there is no primary at all.
    if (codepoint < 0x80 || TTF_GlyphIsProvided32(primary, codepoint)) return Sized(primary, pixelSize);
    TTF_Font* fallback = fallback_[w] ? fallback_[w] : fallback_[0];
    return Sized(fallback ? fallback : primary, pixelSize);
}

}  // namespace Rimefold
