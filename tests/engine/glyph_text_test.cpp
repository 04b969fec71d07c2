#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/sdl/font_set.h"
#include "backends/sdl/glyph_atlas.h"
#include "backends/sdl/glyph_face.h"
#include "backends/sdl/sdl_library.h"
#include "backends/sdl/slot_table.h"
#include "backends/sdl/text_renderer.h"
#include "backends/sdl/utf8.h"
#include "loc/csv.h"
#include "platform/resource_folder.h"

namespace Rimefold {
namespace {

// Every line of every language in the game's string table.
std::vector<std::string> GameTexts() {
    std::vector<std::string> texts;
    const std::optional<std::string> csv =
        ResourceFolder::ReadFile(std::string(RIMEFOLD_RESOURCES_DIR) + "/Localization/strings.csv");
    if (!csv) return texts;
    for (const auto& row : ReadCsv(*csv).rows) {
        for (size_t column = 1; column < row.size(); ++column) {
            size_t from = 0;
            while (from <= row[column].size()) {
                const size_t newline = row[column].find('\n', from);
                std::string line =
                    row[column].substr(from, newline == std::string::npos ? std::string::npos : newline - from);
                if (!line.empty()) texts.push_back(std::move(line));
                if (newline == std::string::npos) break;
                from = newline + 1;
            }
        }
    }
    return texts;
}

class GlyphTextTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fonts.Ok()) << "no font installed: scripts/setup installs the fonts"; }

    // The face that draws all of `text`, or -1 when it takes more than one.
    int OneFace(const std::string& text, FontWeight weight) {
        int face = -1;
        for (size_t i = 0; i < text.size();) {
            const int f = fonts.FaceFor(NextCodepoint(text, i), weight);
            if (face >= 0 && f != face) return -1;
            face = f;
        }
        return face;
    }

    // The block's coverage as its glyphs lay it down, overlaps combined as SDL_ttf combines them.
    static std::vector<uint8_t> Coverage(const GlyphText& text) {
        std::vector<uint8_t> alpha(static_cast<size_t>(text.width) * static_cast<size_t>(text.height), 0);
        for (const GlyphText::Glyph& g : text.glyphs) {
            const GlyphAtlas& atlas = text.strikes[g.strike]->Atlas();
            for (int y = 0; y < g.height; ++y) {
                for (int x = 0; x < g.width; ++x) {
                    alpha[static_cast<size_t>(g.y + y) * static_cast<size_t>(text.width) +
                          static_cast<size_t>(g.x + x)] |= atlas.CoverageAt(g.atlasX + x, g.atlasY + y);
                }
            }
        }
        return alpha;
    }

    struct Comparison {
        bool sameSize = false;
        long differing = 0;
        long inkOnlyInGlyphs = 0;  // where SDL_ttf's block has none
        long pixels = 0;
    };
    // The glyph layout beside SDL_ttf's own drawing of the request.
    Comparison Compare(const TextRequest& request) {
        Comparison result;
        GlyphText glyphs;
        EXPECT_TRUE(LayOutGlyphs(fonts, request, glyphs)) << request.text;
        SDL_Surface* drawn = RenderText(fonts, request);
        if (!drawn) {
            ADD_FAILURE() << "SDL_ttf drew nothing for " << request.text;
            return result;
        }
        result.sameSize = drawn->w == glyphs.width && drawn->h == glyphs.height;
        if (result.sameSize) {
            const std::vector<uint8_t> alpha = Coverage(glyphs);
            for (int y = 0; y < drawn->h; ++y) {
                const auto* row =
                    reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(drawn->pixels) + y * drawn->pitch);
                for (int x = 0; x < drawn->w; ++x) {
                    const auto theirs = static_cast<uint8_t>(row[x] >> 24);
                    const uint8_t ours =
                        alpha[static_cast<size_t>(y) * static_cast<size_t>(drawn->w) + static_cast<size_t>(x)];
                    ++result.pixels;
                    result.differing += theirs != ours ? 1 : 0;
                    result.inkOnlyInGlyphs += theirs != ours && theirs == 0 ? 1 : 0;
                }
            }
        }
        SDL_FreeSurface(drawn);
        return result;
    }

    SdlLibrary library;
    FontSet fonts;
};

// Wrapping, fitting and balance compare widths: the game's own layout must
// measure each of the game's texts exactly as SDL_ttf does.
TEST_F(GlyphTextTest, EveryGameTextMeasuresAsSdlTtfMeasuresIt) {
    const std::vector<std::string> texts = GameTexts();
    ASSERT_GT(texts.size(), 1000u);
    int checked = 0, wrong = 0;
    for (const int size : {13, 38, 61}) {
        for (const FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
            for (const std::string& text : texts) {
                const int face = OneFace(text, weight);
                if (face < 0) continue;
                const std::shared_ptr<GlyphStrike> strike = fonts.Strike(face, size);
                ASSERT_TRUE(strike);
                int width = 0, height = 0;
                ASSERT_EQ(TTF_SizeUTF8(fonts.Sized(fonts.Ttf(face), size), text.c_str(), &width, &height), 0);
                ++checked;
                if (strike->Width(text) != width && ++wrong <= 5) {
                    ADD_FAILURE() << '"' << text << "\" at " << size << ": " << strike->Width(text) << " against "
                                  << width;
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "of " << checked;
}

// The glyphs land where SDL_ttf draws them. SDL_ttf copies each line over the
// one before, which cut off the lowest rows of a descender reaching into the
// next line; the glyphs keep those, and differ nowhere else.
TEST_F(GlyphTextTest, GlyphsLieWhereSdlTtfDrawsThem) {
    struct Case {
        const char* text;
        int pixelSize;
        FontWeight weight;
        int boxWidth;
        TextAlign align;
    };
    const Case cases[] = {
        {"AV Wa To Ty", 40, FontWeight::Regular, 0, TextAlign::Center},  // kerned pairs
        {"AV Wa To Ty", 73, FontWeight::Bold, 0, TextAlign::Center},
        {"1\u202F234\u202F567", 36, FontWeight::Bold, 0, TextAlign::Right},  // the fallback face between digits
        {"Your progress is saved. See you soon!", 30, FontWeight::Regular, 300, TextAlign::Left},  // wrapped, balanced
        {"one\ntwo lines\nthree", 22, FontWeight::Regular, 0, TextAlign::Right},
        {"Ледяные блоки тают", 44, FontWeight::Bold, 260, TextAlign::Center},          // Cyrillic
        {"İlk sen ol! Güçlü şekil", 19, FontWeight::Regular, 120, TextAlign::Center},  // a dot above the line
        {"gjpqy", 9, FontWeight::Regular, 0, TextAlign::Center},
    };
    for (const Case& c : cases) {
        TextRequest request;
        request.text = c.text;
        request.pixelSize = c.pixelSize;
        request.weight = c.weight;
        request.boxWidth = c.boxWidth;
        request.align = c.align;
        const Comparison compared = Compare(request);
        ASSERT_TRUE(compared.sameSize) << c.text;
        EXPECT_EQ(compared.differing, compared.inkOnlyInGlyphs) << c.text;
        EXPECT_LE(compared.differing * 200, compared.pixels) << c.text;
    }
}

TEST_F(GlyphTextTest, EveryGameTextLiesWhereSdlTtfDrawsIt) {
    long differing = 0, inkOnlyInGlyphs = 0, pixels = 0;
    int n = 0;
    for (const std::string& text : GameTexts()) {
        TextRequest request;
        request.text = text;
        request.pixelSize = 23;
        request.weight = ++n % 2 ? FontWeight::Bold : FontWeight::Regular;
        request.boxWidth = 23 * 9;
        const Comparison compared = Compare(request);
        ASSERT_TRUE(compared.sameSize) << text;
        differing += compared.differing;
        inkOnlyInGlyphs += compared.inkOnlyInGlyphs;
        pixels += compared.pixels;
    }
    EXPECT_EQ(differing, inkOnlyInGlyphs);
    EXPECT_LE(differing * 1000, pixels);
}

TEST_F(GlyphTextTest, AGlyphIsDrawnIntoItsAtlasOnceAndUnusedSizesGo) {
    double now = 100.0;
    fonts.ReleaseUnusedStrikes(now);  // the clock the set stamps its sizes with
    TextRequest request;
    request.text = "Score 1234";
    request.pixelSize = 32;
    GlyphText first, again;
    ASSERT_TRUE(LayOutGlyphs(fonts, request, first));
    const int atlasArea = first.strikes[0]->Atlas().Width() * first.strikes[0]->Atlas().Height();
    fonts.ReleaseUnusedStrikes(now += 0.5);
    request.text = "Score 4321";  // the same glyphs in another order, half a second on
    ASSERT_TRUE(LayOutGlyphs(fonts, request, again));
    EXPECT_EQ(again.strikes[0], first.strikes[0]);
    EXPECT_EQ(again.strikes[0]->Atlas().Width() * again.strikes[0]->Atlas().Height(), atlasArea);

    // A size that passed by in one frame (a label growing) goes the frame after no text holds it.
    request.pixelSize = 33;
    GlyphText passing;
    ASSERT_TRUE(LayOutGlyphs(fonts, request, passing));
    EXPECT_EQ(fonts.StrikeCount(), 2u);
    fonts.ReleaseUnusedStrikes(now += 0.016);
    EXPECT_EQ(fonts.StrikeCount(), 2u) << "held by laid-out text";
    passing = {};
    fonts.ReleaseUnusedStrikes(now += 0.016);
    EXPECT_EQ(fonts.StrikeCount(), 1u);

    // A size in use for a while is kept for a time after its last text went.
    first = {};
    again = {};
    fonts.ReleaseUnusedStrikes(now += FontSet::KeepSeconds / 2);
    EXPECT_EQ(fonts.StrikeCount(), 1u) << "not unused for long enough";
    fonts.ReleaseUnusedStrikes(now += FontSet::KeepSeconds);
    EXPECT_EQ(fonts.StrikeCount(), 0u);
}

// A glyph bigger than an atlas can hold is drawn the old way, whole.
TEST_F(GlyphTextTest, TextTooLargeForAnAtlasIsLeftToSdlTtf) {
    TextRequest request;
    request.text = "W";
    request.pixelSize = 2600;
    GlyphText glyphs;
    EXPECT_FALSE(LayOutGlyphs(fonts, request, glyphs));
    SDL_Surface* drawn = RenderText(fonts, request);
    ASSERT_NE(drawn, nullptr);
    EXPECT_GT(drawn->w, GlyphAtlas::MaxSide);
    SDL_FreeSurface(drawn);
}

// The atlas starts small and grows; what it held stays where it was put.
TEST(GlyphAtlasTest, GrowsAroundTheBitmapsItHolds) {
    GlyphAtlas atlas(20);
    std::vector<GlyphAtlas::Placement> placed;
    std::vector<uint8_t> bitmap;
    for (int i = 0; i < 300; ++i) {
        const int width = 5 + i % 23, rows = 9 + i % 17;  // uneven sizes: shelves of mixed heights
        bitmap.assign(static_cast<size_t>(width) * static_cast<size_t>(rows), 0);
        for (int p = 0; p < width * rows; ++p) bitmap[static_cast<size_t>(p)] = static_cast<uint8_t>(1 + (i + p) % 250);
        GlyphAtlas::Placement at;
        ASSERT_TRUE(atlas.Add(bitmap.data(), width, rows, width, at));
        placed.push_back(at);
        if (i == 0) {
            EXPECT_LE(atlas.Width() * atlas.Height(), 128 * 32) << "a first glyph takes a small atlas";
        }
    }
    for (int i = 0; i < 300; ++i) {
        const GlyphAtlas::Placement& at = placed[static_cast<size_t>(i)];
        for (int p = 0; p < at.width * at.height; ++p) {
            ASSERT_EQ(atlas.CoverageAt(at.x + p % at.width, at.y + p / at.width), 1 + (i + p) % 250) << i;
        }
        for (int j = 0; j < i; ++j) {  // no two overlap
            const GlyphAtlas::Placement& o = placed[static_cast<size_t>(j)];
            const bool apart =
                at.x >= o.x + o.width || o.x >= at.x + at.width || at.y >= o.y + o.height || o.y >= at.y + at.height;
            ASSERT_TRUE(apart) << i << " and " << j;
        }
    }
    std::vector<uint8_t> huge(static_cast<size_t>(GlyphAtlas::MaxSide) * 4, 1);
    GlyphAtlas::Placement none;
    EXPECT_FALSE(atlas.Add(huge.data(), GlyphAtlas::MaxSide, 4, GlyphAtlas::MaxSide, none));
}

// Random adds and removes against a map: removal keeps every other key findable
// (entries that collided move up), and slots are reused.
TEST(SlotTableTest, FindsWhatWasAddedAfterAnyRemovals) {
    SlotTable<int> table;
    std::unordered_map<uint64_t, int> expected;
    std::mt19937_64 random(7);
    for (int step = 0; step < 20000; ++step) {
        const uint64_t key = random() % 300;  // few keys: long probe runs, many removals
        if (random() % 3 == 0) {
            table.Remove(key);
            expected.erase(key);
        } else if (int* found = table.Find(key)) {
            *found = step;
            expected[key] = step;
        } else {
            table.Add(key) = step;
            expected[key] = step;
        }
    }
    EXPECT_EQ(table.Count(), expected.size());
    for (uint64_t key = 0; key < 300; ++key) {
        const int* found = table.Find(key);
        const auto it = expected.find(key);
        ASSERT_EQ(found != nullptr, it != expected.end()) << key;
        if (found) {
            EXPECT_EQ(*found, it->second);
        }
    }
}

}  // namespace
}  // namespace Rimefold
