// FontSet: the game's typeface with a per-glyph fallback.
//
// The primary face (Comfortaa, regular and bold) covers Latin, Turkish and
// Cyrillic; characters it lacks (narrow no-break space U+202F, thin space
// U+2009, …) are drawn with the fallback face (Noto Sans). Faces are looked
// up in the resources' "Fonts/" folder first (a phone package ships them
// there), then in the system font folders.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "backends/sdl/glyph_face.h"
#include "engine/label.h"

typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name

namespace Rimefold {

class FontSet {
public:
    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    bool Ok() const { return faces_[0].font != nullptr; }
    // The face to draw `codepoint` with at `pixelSize`, already set to that size;
    // null when no font could be opened.
    TTF_Font* FontFor(char32_t codepoint, FontWeight weight, int pixelSize);
    // The primary face at `pixelSize` (line metrics come from it).
    TTF_Font* Primary(FontWeight weight, int pixelSize);
    // Sets `font`, one of this set's faces, to `pixelSize`. Use this, never
    // TTF_SetFontSize: SDL_ttf empties a face's glyph cache on every size
    // change, even to the size it has, so the size is set only when it differs.
    TTF_Font* Sized(TTF_Font* font, int pixelSize);

    // The same faces by number (0 to 3), for laying text out glyph by glyph:
    // the one that draws `codepoint`, the primary one, and each as SDL_ttf and
    // as our own FreeType face (null when that could not open it).
    int FaceFor(char32_t codepoint, FontWeight weight) const;
    int PrimaryIndex(FontWeight weight) const;
    TTF_Font* Ttf(int face) const { return faces_[face].font; }
    // The face at `pixelSize` for laying out and drawing glyphs; null when it has none.
    std::shared_ptr<GlyphStrike> Strike(int face, int pixelSize);
    // Sizes not used for `KeepSeconds` by then, and held by no laid-out text, go; a size used
    // only briefly goes once unused since the last call.
    void ReleaseUnusedStrikes(double now);
    size_t StrikeCount() const;

    static constexpr double KeepSeconds = 2.0;

private:
    struct Face {
        TTF_Font* font = nullptr;
        int size = 0;                       // what the face is set to
        std::unique_ptr<std::string> file;  // the font file when read whole; outlives the font
        std::string path;
    };
    // The first of `names` found that opens and draws, in the resources' "Fonts/" folder
    // or the system's, read whole or else read from its file as glyphs are needed. A
    // file that is there but damaged is logged once and the next one is tried.
    static Face OpenFirst(std::initializer_list<const char*> names, bool readWhole);

    Face faces_[4];  // primary regular, primary bold, fallback regular, fallback bold
    FT_Library library_ = nullptr;
    std::unique_ptr<GlyphFace> glyphFaces_[4];
    double now_ = 0;
};

}  // namespace Rimefold
