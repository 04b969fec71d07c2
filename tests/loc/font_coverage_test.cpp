// Every character the ten languages and the number formats produce must be drawable: the
// engine draws with Comfortaa and falls back per glyph to Noto Sans. This lists the
// characters that need the fallback and fails on any that neither font holds.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "loc/loc.h"
#include "loc_fixture.h"
#include "platform/culture.h"

namespace Rimefold {
namespace {

const std::filesystem::path Fonts = "/usr/share/fonts/truetype";
const std::filesystem::path Resources = RIMEFOLD_RESOURCES_DIR;

// Decodes UTF-8 by hand into the set of distinct code points; duplicates collapse in the set.
std::set<char32_t> CodePoints(const std::string& text) {
    std::set<char32_t> points;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes the character takes, and the mask below drops its
        // length bits. For "é", bytes C3 A9, the length is 2, the mask is 0x1F and the lead leaves
        // 3; adding the next byte gives (3 << 6) | 0x29 = 0xE9.
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
        // The second condition stops a sequence cut off at the end of the text from reading past
        // it.
        for (int k = 1; k < length && i + k < text.size(); ++k) {
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        // Control characters such as line breaks need no glyph, so they are left out.
        if (point >= 0x20) points.insert(point);
        i += static_cast<size_t>(length);
    }
    return points;
}

// One font file opened with FreeType; Holds is false for a font that failed to open.
class FontFile {
public:
    explicit FontFile(const std::filesystem::path& file) {
        // On failure both handles stay null, which the destructor and Holds check for.
        if (FT_Init_FreeType(&library_) != 0) return;
        if (FT_New_Face(library_, file.c_str(), 0, &face_) != 0) face_ = nullptr;
    }
    // The face goes first because it belongs to the library, and FT_Done_FreeType would otherwise
    // destroy it too.
    ~FontFile() {
        if (face_) FT_Done_Face(face_);
        if (library_) FT_Done_FreeType(library_);
    }
    // A copy would release the same FreeType handles a second time.
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;

    bool IsOpen() const { return face_ != nullptr; }
    // FreeType returns glyph index 0 when the font has no glyph for a character.
    bool Holds(char32_t point) const { return face_ && FT_Get_Char_Index(face_, point) != 0; }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

std::string Describe(char32_t point) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(point));
    return buffer;
}

class FontCoverage : public LocTest {};

TEST_F(FontCoverage, EveryCharacterIsInComfortaaOrNotoSans) {
    std::ifstream in(Resources / "Localization" / "strings.csv", std::ios::binary);
    const std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(table.empty());

    // Texts as shown, upper-cased labels included, and number formats of every culture.
    std::set<char32_t> needed;
    const std::vector<std::vector<std::string>> rows = Loc::ParseCsv(table);
    // Column 0 holds the keys, so the cell at index i belongs to codes[i - 1].
    const std::vector<std::string> codes(rows[0].begin() + 1, rows[0].end());
    for (size_t r = 1; r < rows.size(); ++r) {
        if (rows[r][0].empty() || rows[r][0].starts_with('#')) continue;
        for (size_t i = 1; i < rows[r].size(); ++i) {
            needed.merge(CodePoints(rows[r][i]));
            // Upper-casing follows the column's own culture and can yield letters that no cell
            // contains, so both forms are collected.
            needed.merge(CodePoints(Loc::MakeCulture(codes[i - 1]).ToUpper(rows[r][i])));
        }
    }
    UseTable(table);
    for (const std::string& code : codes) {
        Loc::SetLanguage(code, false);
        // The negative and the large values bring in the minus sign and the group separators,
        // which come from the culture and may not appear in the table.
        for (int64_t n : {-1234567LL, 1234567890LL, 12345LL, 999500LL, 1500000LL}) {
            needed.merge(CodePoints(Loc::Number(n)));
            needed.merge(CodePoints(Loc::Short(n)));
        }
    }

    // Each weight is a separate font file with its own coverage, so Bold is checked apart from
    // Regular.
    for (const char* weight : {"Regular", "Bold"}) {
        const FontFile comfortaa(Fonts / "comfortaa" / (std::string("Comfortaa-") + weight + ".ttf"));
        const FontFile noto(Fonts / "noto" / (std::string("NotoSans-") + weight + ".ttf"));
        // With a font that failed to open, Holds is false for every character, and the loop below
        // would report coverage gaps instead of the real cause.
        ASSERT_TRUE(comfortaa.IsOpen() && noto.IsOpen())
            << "scripts/setup installs fonts-comfortaa and fonts-noto-core";

        std::string fallback;
        for (char32_t point : needed) {
            // Only a character missing from both fonts fails the test; one that Noto Sans supplies
            // is just listed in the output and in the test's recorded property.
            if (comfortaa.Holds(point)) continue;
            EXPECT_TRUE(noto.Holds(point)) << Describe(point) << " is in neither font (" << weight << ")";
            fallback += ' ';
            fallback += Describe(point);
        }
        std::printf("Comfortaa-%s lacks, drawn from Noto Sans:%s\n", weight, fallback.empty() ? " nothing" : fallback.c_str());
        RecordProperty(std::string("fallback_") + weight, fallback);
    }
}

}  // namespace
}  // namespace Rimefold
