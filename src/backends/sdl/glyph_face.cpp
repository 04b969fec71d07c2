/*
 * Lays out and rasterises text through FreeType, following SDL_ttf's rounding and spacing. A
 * GlyphFace holds one font file and hands out a GlyphStrike per pixel size; the strikes share a
 * single FT_Face, so each owns an FT_Size and must activate it before loading glyphs. Shape turns
 * text into slots and pen positions from metrics alone, and BitmapOf renders a slot the first time
 * it is wanted and packs it into the strike's atlas. Positions are 26.6 fixed point, 64 units to a
 * pixel.
 */
#include "backends/sdl/glyph_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#if RIMEFOLD_HARFBUZZ
#include <hb-ft.h>
#include <hb.h>
#else
#include "backends/sdl/utf8.h"
#endif

#include <algorithm>
#include <climits>

namespace Rimefold {
namespace {

// 26.6 fixed point to whole pixels, rounding as the SDL_ttf beside us does.
int Floor26(int32_t v) { return static_cast<int>((v & -64) / 64); }
// 64 gives 1 and 65 gives 2; -65 gives -1, since the floor rounds towards minus infinity.
int Ceil26(int32_t v) { return Floor26(v + 63); }

// A Unicode character map, chosen in the order SDL_ttf chooses one.
void ChooseUnicodeCharmap(FT_Face face) {
    const auto find = [face](auto matches) -> FT_CharMap {
        for (int i = 0; i < face->num_charmaps; ++i) {
            if (matches(*face->charmaps[i])) return face->charmaps[i];
        }
        return nullptr;
    };
    // Platform 3 with encoding 10 is the full Unicode map, so it is preferred to maps that may
    // stop at U+FFFF.
    FT_CharMap found = find([](const FT_CharMapRec& m) { return m.platform_id == 3 && m.encoding_id == 10; });
    if (!found) {
        found = find([](const FT_CharMapRec& m) {
            return (m.platform_id == 3 && (m.encoding_id == 1 || m.encoding_id == 0)) ||
                   (m.platform_id == 2 && m.encoding_id == 1) || m.platform_id == 0;
        });
    }
    // When nothing matches, the map FreeType selected on opening stays in use.
    if (found) FT_Set_Charmap(face, found);
}

}  // namespace

GlyphFace::GlyphFace(FT_Library library, const std::string* bytes, const std::string& path, bool lightHinting) {
    FT_Error error = 0;
    if (bytes && !bytes->empty() && bytes->size() <= static_cast<size_t>(LONG_MAX)) {
        // FreeType reads from these bytes without copying them, so they must outlive the face.
        error = FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes->data()),
                                   static_cast<FT_Long>(bytes->size()), 0, &face_);
    } else {
        error = FT_New_Face(library, path.c_str(), 0, &face_);
    }
    // A font of fixed bitmaps could not be set to arbitrary sizes. With face_ null, HasGlyph
    // answers false and Strike returns null.
    if (error || !face_ || !FT_IS_SCALABLE(face_)) {
        if (face_) FT_Done_Face(face_);
        face_ = nullptr;
        return;
    }
    ChooseUnicodeCharmap(face_);
    loadFlags_ = FT_LOAD_DEFAULT | (lightHinting ? FT_LOAD_TARGET_LIGHT : FT_LOAD_TARGET_NORMAL);
#if RIMEFOLD_HARFBUZZ
    buffer_ = hb_buffer_create();
#endif
}

GlyphFace::~GlyphFace() {
    // Strikes hold sizes made from face_, so they go before the face is closed.
    strikes_.clear();
#if RIMEFOLD_HARFBUZZ
    if (buffer_) hb_buffer_destroy(buffer_);
#endif
    if (face_) FT_Done_Face(face_);
}

bool GlyphFace::HasGlyph(char32_t codepoint) const {
    return face_ && FT_Get_Char_Index(face_, static_cast<FT_ULong>(codepoint)) != 0;
}

std::shared_ptr<GlyphStrike> GlyphFace::Strike(int pixelSize, double now) {
    if (!face_ || pixelSize < 1) return nullptr;
    auto it = strikes_.find(pixelSize);
    if (it == strikes_.end()) {
        // A strike that could not be set up stays in the map too, so it is not built again on
        // every request; the caller gets null.
        it = strikes_.emplace(pixelSize, std::make_shared<GlyphStrike>(*this, pixelSize)).first;
        it->second->firstUsedAt = now;
    }
    it->second->lastUsedAt = now;
    return it->second->Ok() ? it->second : nullptr;
}

void GlyphFace::ReleaseUnused(double before, double briefBefore) {
    std::erase_if(strikes_, [before, briefBefore](const auto& entry) {
        const GlyphStrike& strike = *entry.second;
        // Only sizes that drew: one only measured holds a few kilobytes, and a label whose
        // text changes every frame is measured again each time.
        const bool brief =
            strike.Atlas().HoldsBitmaps() && strike.lastUsedAt - strike.firstUsedAt < GlyphStrike::BriefSeconds;
        // A use count of 1 means only the map holds the strike; laid-out text that shares it keeps
        // it alive whatever its age.
        return entry.second.use_count() == 1 && strike.lastUsedAt < (brief ? briefBefore : before);
    });
}

GlyphStrike::GlyphStrike(GlyphFace& face, int pixelSize) : face_(face), pixelSize_(pixelSize), atlas_(pixelSize) {
    FT_Face ft = face_.face_;
    if (FT_New_Size(ft, &size_) != 0) {
        size_ = nullptr;
        return;
    }
    // A new size is not active by itself, and FT_Set_Char_Size changes the active one: without
    // this call it would resize another strike.
    FT_Activate_Size(size_);
    // Zero resolutions mean 72 dpi, where a point is a pixel: size 20 is passed as 1280 and gives
    // 20 pixels to the em.
    if (FT_Set_Char_Size(ft, 0, static_cast<FT_F26Dot6>(pixelSize) * 64, 0, 0) != 0) {
        FT_Done_Size(size_);
        size_ = nullptr;
        return;
    }
    const FT_Fixed scale = ft->size->metrics.y_scale;
    // The scale turns font units into 26.6. At size 20 with 1000 units to the em, an ascender of
    // 880 becomes 1126, or 17.6 pixels, and is rounded up to 18.
    ascent_ = Ceil26(static_cast<int32_t>(FT_MulFix(ft->ascender, scale)));
    height_ = Ceil26(static_cast<int32_t>(FT_MulFix(ft->ascender - ft->descender, scale)));
    lineSkip_ = Ceil26(static_cast<int32_t>(FT_MulFix(ft->height, scale)));
#if RIMEFOLD_HARFBUZZ
    // Made after the size is set, because HarfBuzz takes its scale from the face's current size.
    // The load flags match those used for drawing, so advances are hinted like the glyphs.
    hbFont_ = hb_ft_font_create(ft, nullptr);
    hb_ft_font_set_load_flags(hbFont_, face_.loadFlags_);
#endif
}

GlyphStrike::~GlyphStrike() {
#if RIMEFOLD_HARFBUZZ
    if (hbFont_) hb_font_destroy(hbFont_);
#endif
    if (size_) FT_Done_Size(size_);
}

bool GlyphStrike::Activate() {
    if (!size_) return false;
    // Another strike of this face may have been used last and left its own size active.
    if (face_.face_->size != size_) FT_Activate_Size(size_);
    return true;
}

uint32_t GlyphStrike::SlotFor(uint32_t glyphIndex) {
    if (auto it = slotOfIndex_.find(glyphIndex); it != slotOfIndex_.end()) return it->second;
    Glyph glyph;
    glyph.index = glyphIndex;
    FT_Face ft = face_.face_;
    // A glyph that fails to load still gets a slot, with zero metrics, so the layout goes on and
    // the load is not repeated.
    if (FT_Load_Glyph(ft, glyphIndex, face_.loadFlags_) == 0) {
        const FT_GlyphSlot slot = ft->glyph;
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        glyph.rows = static_cast<int>(slot->bitmap.rows);
        glyph.width = static_cast<int>(slot->bitmap.width);
        // No bitmap box was given, so it is worked out from the outline's metrics, rounded
        // outwards. A bearing of 70 and a width of 500 run from pixel 1 to pixel 9, 8 wide. A
        // space stays at zero.
        if (glyph.left == 0 && glyph.top == 0 && glyph.rows == 0 && glyph.width == 0) {
            const FT_Glyph_Metrics& m = slot->metrics;
            const int minX = Floor26(static_cast<int32_t>(m.horiBearingX));
            const int maxX = Ceil26(static_cast<int32_t>(m.horiBearingX + m.width));
            const int maxY = Floor26(static_cast<int32_t>(m.horiBearingY));
            const int minY = maxY - Ceil26(static_cast<int32_t>(m.height));
            glyph.left = minX;
            glyph.top = maxY;
            glyph.rows = maxY - minY;
            glyph.width = maxX - minX;
        }
        glyph.advance = static_cast<int32_t>(slot->metrics.horiAdvance);
        glyph.lsbDelta = static_cast<int32_t>(slot->lsb_delta);
        glyph.rsbDelta = static_cast<int32_t>(slot->rsb_delta);
    }
    const auto slot = static_cast<uint32_t>(glyphs_.size());
    glyphs_.push_back(glyph);
    slotOfIndex_.emplace(glyphIndex, slot);
    return slot;
}

RunExtent GlyphStrike::Shape(std::string_view utf8, std::vector<ShapedGlyph>& glyphs) {
    glyphs.clear();
    RunExtent extent;
    if (!Activate() || utf8.size() > static_cast<size_t>(INT_MAX)) return extent;
    // The box starts with the full line height and no width, so empty text is still one line high.
    int minX = 0, maxX = 0, minY = 0, maxY = height_;
    int32_t x = 0;
    const auto place = [&](uint32_t slot, int32_t penX, int32_t penY) {
        glyphs.push_back({slot, penX, penY});
        const Glyph& g = glyphs_[slot];
        const int left = Floor26(penX) + g.left;
        const int top = Floor26(penY) - g.top;
        minX = std::min(minX, left);
        maxX = std::max(maxX, left + g.width);
        minY = std::min(minY, top);
        maxY = std::max(maxY, top + g.rows);
    };
#if RIMEFOLD_HARFBUZZ
    hb_buffer_t* buffer = face_.buffer_;
    // The buffer is shared by all strikes of the face. Clearing it also resets direction and
    // script, so both are set again for each run.
    hb_buffer_clear_contents(buffer);
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, HB_SCRIPT_UNKNOWN);
    const int length = static_cast<int>(utf8.size());
    hb_buffer_add_utf8(buffer, utf8.data(), length, 0, length);
    hb_shape(hbFont_, buffer, nullptr, 0);
    unsigned int count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer, &count);
    int32_t y = 0;
    for (unsigned int i = 0; i < count; ++i) {
        // After shaping, this field holds a glyph index and no longer a character.
        const uint32_t slot = SlotFor(info[i].codepoint);
        // HarfBuzz offsets point up while rows count down, hence the minus; the ascent puts the
        // baseline below the top of the line.
        place(slot, x + position[i].x_offset, y + ascent_ * 64 - position[i].y_offset);
        x += position[i].x_advance;
        y += position[i].y_advance;
    }
    // The final pen position counts as well, so a trailing space widens the text though it has no
    // pixels.
    maxX = std::max(maxX, Floor26(x));
#else
    FT_Face ft = face_.face_;
    const bool kerning = FT_HAS_KERNING(ft);
    uint32_t previousIndex = 0;
    int32_t previousAdvance = 0;
    int32_t previousDelta = 0;
    bool first = true;
    for (size_t i = 0; i < utf8.size();) {
        const char32_t codepoint = NextCodepoint(utf8, i);
        if (codepoint == 0xFEFF || codepoint == 0xFFFE) continue;
        const auto index = static_cast<uint32_t>(FT_Get_Char_Index(ft, static_cast<FT_ULong>(codepoint)));
        const uint32_t slot = SlotFor(index);
        // Taken only after SlotFor, which may append to glyphs_ and move its elements.
        const Glyph& g = glyphs_[slot];
        // Each advance is added when the next glyph arrives, so kerning and the correction below
        // act on the gap between the two.
        x += previousAdvance;
        previousAdvance = g.advance;
        if (kerning) {
            if (previousIndex && index) {
                FT_Vector delta{};
                FT_Get_Kerning(ft, previousIndex, index, FT_KERNING_UNFITTED, &delta);
                x += static_cast<int32_t>(delta.x);
            }
            previousIndex = index;
        }
        // Whole-pixel placement corrected by the hinter's side-bearing changes.
        if (!first) {
            // If hinting left the previous right side at 40 and this left side at 0, the
            // difference of 40 is over half a pixel, and the glyph moves one pixel closer.
            if (previousDelta - g.lsbDelta > 32) {
                x -= 64;
            } else if (previousDelta - g.lsbDelta < -31) {
                x += 64;
            }
        }
        first = false;
        previousDelta = g.rsbDelta;
        // Rounds to the nearest whole pixel: 90 becomes 64 and 100 becomes 128.
        x = (x + 32) & -64;
        place(slot, x, ascent_ * 64);
    }
    maxX = std::max(maxX, Floor26(x + previousAdvance));
#endif
    extent.width = maxX - minX;
    extent.height = maxY - minY;
    // Ink left of the origin, say at -2, gives a start of 2: the shift that brings the whole text
    // inside its box.
    extent.xStart = minX < 0 ? -minX : 0;
    extent.yStart = minY < 0 ? -minY : 0;
    return extent;
}

// The glyphs land in a scratch list and nothing is rendered, so measuring leaves the atlas empty.
int GlyphStrike::Width(std::string_view utf8) { return Shape(utf8, measured_).width; }

const GlyphStrike::Bitmap* GlyphStrike::BitmapOf(uint32_t slot, bool& failed) {
    failed = false;
    Glyph& glyph = glyphs_[slot];
    if (glyph.state == Glyph::State::NotDrawn) {
        // Set before trying, so every way out short of success leaves the glyph failed and it is
        // not attempted again, even when the atlas was full.
        glyph.state = Glyph::State::Failed;
        FT_Face ft = face_.face_;
        if (Activate() && FT_Load_Glyph(ft, glyph.index, face_.loadFlags_ | FT_LOAD_COLOR) == 0 &&
            FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_Bitmap& bitmap = ft->glyph->bitmap;
            glyph.bitmap.left = ft->glyph->bitmap_left;
            glyph.bitmap.top = ft->glyph->bitmap_top;
            if (bitmap.width == 0 || bitmap.rows == 0) {
                glyph.state = Glyph::State::Empty;
            } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.pitch > 0 &&
                       atlas_.Add(bitmap.buffer, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows),
                                  bitmap.pitch, glyph.bitmap.at)) {
                glyph.state = Glyph::State::Drawn;
            }
        }
    }
    failed = glyph.state == Glyph::State::Failed;
    // Null with failed unset means a blank glyph such as a space; null with failed set means the
    // glyph could not be drawn here.
    return glyph.state == Glyph::State::Drawn ? &glyph.bitmap : nullptr;
}

}  // namespace Rimefold
