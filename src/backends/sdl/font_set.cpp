/*
 * Opens a primary and a fallback typeface, each regular and bold, and picks the face that draws
 * each character. Every face found is opened by SDL_ttf, which answers what it covers and serves
 * sized fonts, and again by FreeType as a GlyphFace, which serves strikes for glyph-by-glyph
 * layout. Both read the same bytes in memory when the file was read whole, so those bytes must
 * outlive both. ReleaseUnusedStrikes sets the clock that Strike stamps sizes with, so it has to be
 * called regularly for unused sizes to age.
 */
#include "backends/sdl/font_set.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/resources.h"
#include "platform/file_check.h"
#include "platform/log.h"
#include "platform/resource_folder.h"

namespace Rimefold {

namespace {

// A face whose header reads can still be damaged where its glyphs are: draw a few
// letters of the game's scripts before trusting it.
bool DrawsLetters(TTF_Font* font) {
    // A letter the face lacks is skipped, so a font without Cyrillic passes, but one without a
    // Latin A is turned down at the end.
    for (const char32_t letter : {U'A', U'g', U'0', U'\u0416'}) {
        if (!TTF_GlyphIsProvided32(font, letter)) continue;
        SDL_Surface* glyph = TTF_RenderGlyph32_Blended(font, letter, SDL_Color{255, 255, 255, 255});
        if (!glyph) return false;
        SDL_FreeSurface(glyph);
    }
    return TTF_GlyphIsProvided32(font, U'A') != 0;
}

}  // namespace

FontSet::Face FontSet::OpenFirst(std::initializer_list<const char*> names, bool readWhole) {
    // Names outrank folders: each name is looked for in every folder before the next, so a bold
    // file in a system folder wins over a regular one in the resources.
    for (const char* name : names) {
        std::vector<std::string> paths{Resources::Root() + "/Fonts/" + name};
        for (const char* folder : {"/usr/share/fonts/truetype/comfortaa/", "/usr/share/fonts/truetype/noto/"}) {
            paths.push_back(std::string(folder) + name);
        }
        for (const std::string& path : paths) {
            Face face;
            face.path = path;
            if (readWhole) {
                // FreeType then loads each glyph from memory, not with a seek and a read of the file.
                std::optional<std::string> bytes = ResourceFolder::ReadFile(path);
                if (!bytes || bytes->empty() || bytes->size() > static_cast<size_t>(INT32_MAX)) continue;
                // Held through a pointer, so the bytes keep their address when the Face is moved;
                // the open font goes on reading them.
                face.file = std::make_unique<std::string>(std::move(*bytes));
                // The 1 hands the stream to SDL_ttf to close. The opening size of 32 is not
                // recorded in Face::size, which stays 0, so Sized sets the real size on first use.
                face.font =
                    TTF_OpenFontRW(SDL_RWFromConstMem(face.file->data(), static_cast<int>(face.file->size())), 1, 32);
            } else if (!FileCheck::Refused(path)) {
                SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
                if (!stream) continue;
                face.font = TTF_OpenFontRW(stream, 1, 32);
            }
            if (face.font && DrawsLetters(face.font)) return face;
            if (face.font) TTF_CloseFont(face.font);
            std::error_code code;
            // Only a file that is there gets reported; a name missing from a folder is the normal
            // course of the search.
            if (std::filesystem::exists(path, code)) {
                FileCheck::ReportUnreadable(path, std::string("it is not a usable font (") + TTF_GetError() + ")");
            }
        }
    }
    return {};
}

FontSet::FontSet() {
    faces_[0] = OpenFirst({"Comfortaa-Regular.ttf", "NotoSans-Regular.ttf"}, true);
    faces_[1] = OpenFirst({"Comfortaa-Bold.ttf", "Comfortaa-Regular.ttf", "NotoSans-Bold.ttf"}, true);
    // The fallback draws a few characters (spaces in grouped numbers): read from the
    // file when needed, not held whole, a megabyte for the two.
    faces_[2] = OpenFirst({"NotoSans-Regular.ttf"}, false);
    faces_[3] = OpenFirst({"NotoSans-Bold.ttf", "NotoSans-Regular.ttf"}, false);
    if (!faces_[0].font)
        Log::Error("[Engine] no font found (install fonts-comfortaa and fonts-noto-core); text is not drawn");
    if (faces_[0].font && !faces_[2].font)
        Log::Warning("[Engine] fallback font Noto Sans missing; some characters may not show");
    for (int w = 0; w < 2; ++w) {
        // Only the two primary faces are hinted lightly. The i < 2 passed to GlyphFace below must
        // name the same faces, or the two libraries would space the same text differently.
        if (faces_[w].font) TTF_SetFontHinting(faces_[w].font, TTF_HINTING_LIGHT);
    }
    // Our own faces of the same files, hinted alike, place and draw glyphs as SDL_ttf would.
    if (FT_Init_FreeType(&library_) != 0) {
        // Without FreeType the glyph faces stay null and Strike returns null, while the SDL_ttf
        // faces still serve FontFor and Primary.
        library_ = nullptr;
        return;
    }
    for (int i = 0; i < 4; ++i) {
        if (!faces_[i].font) continue;
        glyphFaces_[i] = std::make_unique<GlyphFace>(library_, faces_[i].file.get(), faces_[i].path, i < 2);
        if (!glyphFaces_[i]->Ok()) glyphFaces_[i].reset();
    }
}

FontSet::~FontSet() {
    // The glyph faces belong to the library, so they go before it; the file bytes go last, with
    // the members.
    for (auto& glyphs : glyphFaces_) glyphs.reset();
    if (library_) FT_Done_FreeType(library_);
    for (const Face& face : faces_) {
        if (face.font) TTF_CloseFont(face.font);
    }
}

int FontSet::PrimaryIndex(FontWeight weight) const { return weight == FontWeight::Bold && faces_[1].font ? 1 : 0; }

int FontSet::FaceFor(char32_t codepoint, FontWeight weight) const {
    const int primary = PrimaryIndex(weight);
    // ASCII skips the coverage lookup. A missing primary also returns here, and its null font then
    // tells the caller that nothing can be drawn.
    if (!faces_[primary].font || codepoint < 0x80 || TTF_GlyphIsProvided32(faces_[primary].font, codepoint)) {
        return primary;
    }
    const int w = weight == FontWeight::Bold ? 3 : 2;
    // A bold thin space (U+2009) that the primary lacks goes to face 3, to face 2 if there is no
    // bold fallback, and otherwise back to the primary.
    return faces_[w].font ? w : faces_[2].font ? 2 : primary;
}

std::shared_ptr<GlyphStrike> FontSet::Strike(int face, int pixelSize) {
    if (face < 0 || face > 3 || !glyphFaces_[face]) return nullptr;
    return glyphFaces_[face]->Strike(pixelSize, now_);
}

void FontSet::ReleaseUnusedStrikes(double now) {
    // Sizes asked for since the last call carry its time: older ones were not used since.
    const double lastCall = now_;
    now_ = now;
    for (auto& glyphs : glyphFaces_) {
        // With now at 10, sizes last used before 8 may go, and briefly used ones if they were last
        // used before the previous call.
        if (glyphs) glyphs->ReleaseUnused(now - KeepSeconds, lastCall);
    }
}

size_t FontSet::StrikeCount() const {
    size_t count = 0;
    for (const auto& glyphs : glyphFaces_) count += glyphs ? glyphs->StrikeCount() : 0;
    return count;
}

TTF_Font* FontSet::Sized(TTF_Font* font, int pixelSize) {
    if (!font) return nullptr;
    const int size = pixelSize < 1 ? 1 : pixelSize;
    for (Face& face : faces_) {
        // A size equal to the recorded one is left alone, which keeps the face's glyph cache.
        if (face.font != font || face.size == size) continue;
        TTF_SetFontSize(font, size);
        face.size = size;
    }
    return font;
}

TTF_Font* FontSet::Primary(FontWeight weight, int pixelSize) {
    return Sized(faces_[PrimaryIndex(weight)].font, pixelSize);
}

TTF_Font* FontSet::FontFor(char32_t codepoint, FontWeight weight, int pixelSize) {
    return Sized(faces_[FaceFor(codepoint, weight)].font, pixelSize);
}

}  // namespace Rimefold
