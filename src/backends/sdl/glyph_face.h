// GlyphFace: a font face opened with FreeType for the game's own text layout,
// and GlyphStrike: that face at one pixel size, with its glyphs' metrics,
// their shaping, and their bitmaps packed in an atlas made once.
//
// Placement follows what the SDL_ttf build beside it does with the same file,
// so text looks as it did when SDL_ttf drew whole strings: natively glyphs are
// shaped with HarfBuzz (kerning from the font's positioning table); in the
// browser, whose SDL_ttf has no HarfBuzz, by advance and kerning table.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "backends/sdl/glyph_atlas.h"

typedef struct FT_LibraryRec_* FT_Library;  // NOLINT(modernize-use-using): FreeType's own declaration
typedef struct FT_FaceRec_* FT_Face;        // NOLINT(modernize-use-using)
typedef struct FT_SizeRec_* FT_Size;        // NOLINT(modernize-use-using)
typedef struct hb_font_t hb_font_t;         // NOLINT(modernize-use-using)
typedef struct hb_buffer_t hb_buffer_t;     // NOLINT(modernize-use-using)
struct SDL_Renderer;

namespace Rimefold {

// A glyph as laid out in a run: its bitmap's slot in the strike and its pen
// position in 26.6 fixed point from the run's origin (baseline at `ascent`).
struct ShapedGlyph {
    uint32_t slot = 0;
    int32_t x = 0;
    int32_t y = 0;
};

// A run of one face measured as SDL_ttf measures a string: its box, and where
// the origin sits in it (non-zero when a glyph reaches left of or above it).
struct RunExtent {
    int width = 0;
    int height = 0;
    int xStart = 0;
    int yStart = 0;
};

class GlyphFace;

class GlyphStrike {
public:
    GlyphStrike(GlyphFace& face, int pixelSize);
    ~GlyphStrike();
    GlyphStrike(const GlyphStrike&) = delete;
    GlyphStrike& operator=(const GlyphStrike&) = delete;

    bool Ok() const { return size_ != nullptr; }
    int PixelSize() const { return pixelSize_; }
    int Ascent() const { return ascent_; }
    int LineSkip() const { return lineSkip_; }

    // Shapes `utf8` (one line, one face) into `glyphs` (cleared first) and returns its extent.
    RunExtent Shape(std::string_view utf8, std::vector<ShapedGlyph>& glyphs);
    // The run's width alone (what wrapping and fitting compare).
    int Width(std::string_view utf8);

    // A glyph's bitmap: where it is in the atlas, and its offset from the pen.
    struct Bitmap {
        GlyphAtlas::Placement at;
        int left = 0;
        int top = 0;
    };
    // The slot's bitmap, drawn into the atlas on first use; null for a glyph with
    // no pixels, or one that cannot be drawn (the atlas is full, the face fails).
    const Bitmap* BitmapOf(uint32_t slot, bool& failed);
    GlyphAtlas& Atlas() { return atlas_; }
    const GlyphAtlas& Atlas() const { return atlas_; }

    // A size used for less than this is let go as soon as no text holds it.
    static constexpr double BriefSeconds = 0.15;
    double lastUsedAt = 0;   // seconds, set by the font set
    double firstUsedAt = 0;  // seconds, set by the font set

private:
    struct Glyph {
        uint32_t index = 0;
        int left = 0, top = 0, width = 0, rows = 0;  // bitmap box as measured before drawing
        int32_t advance = 0;                         // 26.6
        int32_t lsbDelta = 0, rsbDelta = 0;          // 26.6, for integer placement without shaping
        enum class State : uint8_t { NotDrawn, Drawn, Empty, Failed } state = State::NotDrawn;
        Bitmap bitmap;
    };
    bool Activate();
    uint32_t SlotFor(uint32_t glyphIndex);

    GlyphFace& face_;
    int pixelSize_;
    FT_Size size_ = nullptr;
    hb_font_t* hbFont_ = nullptr;
    int ascent_ = 0, height_ = 0, lineSkip_ = 0;
    std::vector<Glyph> glyphs_;
    std::unordered_map<uint32_t, uint32_t> slotOfIndex_;
    std::vector<ShapedGlyph> measured_;
    GlyphAtlas atlas_;
};

class GlyphFace {
public:
    // Opens `bytes` (kept alive by the caller) or, when empty, the file at `path`.
    // `lightHinting` as SDL_ttf's TTF_HINTING_LIGHT, else its normal hinting.
    GlyphFace(FT_Library library, const std::string* bytes, const std::string& path, bool lightHinting);
    ~GlyphFace();
    GlyphFace(const GlyphFace&) = delete;
    GlyphFace& operator=(const GlyphFace&) = delete;

    bool Ok() const { return face_ != nullptr; }
    bool HasGlyph(char32_t codepoint) const;
    // The face at `pixelSize`, made when first asked; null when the face cannot take the size.
    std::shared_ptr<GlyphStrike> Strike(int pixelSize, double now);
    // Lets go of sizes that no laid-out text holds and that were unused since `before`, or, when
    // used only for a moment (a label whose size is animated asks for a new one each frame),
    // unused since `briefBefore`.
    void ReleaseUnused(double before, double briefBefore);
    size_t StrikeCount() const { return strikes_.size(); }

private:
    friend class GlyphStrike;
    FT_Face face_ = nullptr;
    int loadFlags_ = 0;
    hb_buffer_t* buffer_ = nullptr;
    std::unordered_map<int, std::shared_ptr<GlyphStrike>> strikes_;
};

}  // namespace Rimefold
