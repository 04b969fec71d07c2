#include "ui/stretchable_svg.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "backends/sdl/sprite_rasteriser.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "platform/log.h"
#include "platform/resource_folder.h"

namespace Rimefold {
namespace {

// A 100 × 60 design: a face across the middle, a gloss strip at the top, a
// badge past the middle on the right, a dot past the middle at the bottom.
const char* const Design =
    "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='60' viewBox='0 0 100 60'>"
    "<rect x='4' y='4' width='92' height='52' rx='20'/>"
    "<rect x='10' y='6' width='80' height='12' rx='6'/>"
    "<rect x='70' y='40' width='20' height='10'/>"
    "<circle cx='20' cy='50' r='5'/>"
    "<path d='M0 0 L10 10'/>"
    "</svg>";

TEST(StretchSvg, GrowsWhatSpansTheMiddleAndMovesWhatLiesPastIt) {
    const std::string out = StretchSvg(Design, {740, 130});
    EXPECT_NE(out.find("width='740' height='130' viewBox='0 0 740 130'"), std::string::npos) << out;
    // Corners keep their radius; only the straight middle grows.
    EXPECT_NE(out.find("<rect x='4' y='4' width='732' height='122' rx='20'/>"), std::string::npos) << out;
    // The gloss spans the middle across but sits above it: wider, same height and place.
    EXPECT_NE(out.find("<rect x='10' y='6' width='720' height='12' rx='6'/>"), std::string::npos) << out;
    // Past the middle both ways: moved by the growth, size kept.
    EXPECT_NE(out.find("<rect x='710' y='110' width='20' height='10'/>"), std::string::npos) << out;
    // Left of the middle but below it: moves down only.
    EXPECT_NE(out.find("<circle cx='20' cy='120' r='5'/>"), std::string::npos) << out;
    EXPECT_NE(out.find("<path d='M0 0 L10 10'/>"), std::string::npos) << out;
}

TEST(StretchSvg, DesignSizeAndSizelessTextComeBackUnchanged) {
    EXPECT_EQ(StretchSvg(Design, {100, 60}), Design);
    const std::string sizeless = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><rect width='4'/></svg>";
    EXPECT_EQ(StretchSvg(sizeless, {50, 50}), sizeless);
    EXPECT_EQ(StretchSvg("not an svg", {50, 50}), "not an svg");
}

TEST(StretchSvg, ShrinksToo) {
    const std::string out = StretchSvg(Design, {60, 40});
    EXPECT_NE(out.find("<rect x='4' y='4' width='52' height='32' rx='20'/>"), std::string::npos) << out;
    EXPECT_NE(out.find("<rect x='30' y='20' width='20' height='10'/>"), std::string::npos) << out;
}

// The game's own art files.
class StretchedArt : public ::testing::Test {
protected:
    StretchedArt() : root_(Resources::Root()) { Resources::SetRoot(RIMEFOLD_TEST_RESOURCES); }
    ~StretchedArt() override { Resources::SetRoot(root_); }

private:
    std::string root_;
};

TEST_F(StretchedArt, OneNarrowPictureServesEveryWidthOfAHeight) {
    const Sprite* wide = Rimefold::StretchedArt("panel", {920, 1524});
    const Sprite* narrower = Rimefold::StretchedArt("panel", {860, 1524});
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide, narrower);
    EXPECT_TRUE(wide->StretchesAcross());
    EXPECT_LT(wide->naturalSize.x, 300.0f);  // the panel's sides and a few alike columns, not 920 units
    EXPECT_EQ(wide->naturalSize.y, 1524.0f);
    // Drawn no wider than its sides: made at its size, whole.
    const Sprite* small = Rimefold::StretchedArt("panel", {150, 300});
    ASSERT_NE(small, nullptr);
    EXPECT_FALSE(small->StretchesAcross());
    EXPECT_EQ(small->naturalSize.x, 150.0f);
}

// A narrow picture holds, column for column, what the picture made at the full
// size holds: its sides as they are, and in between the one column the full
// picture repeats across its middle.
TEST_F(StretchedArt, ANarrowPictureHoldsWhatTheFullOneShows) {
    struct Case {
        const char* name;
        Vec2 size;
    };
    const Case cases[] = {{"panel", {920, 1200}},       {"card", {844, 600}},         {"button_primary", {680, 200}},
                          {"product_card", {900, 560}}, {"theme_frame", {430, 600}},  {"day_card", {300, 330}},
                          {"toast", {760, 156}},        {"segment_track", {880, 112}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Sprite* narrow = Rimefold::StretchedArt(c.name, c.size);
        ASSERT_NE(narrow, nullptr);
        ASSERT_TRUE(narrow->StretchesAcross());
        const std::optional<std::string> source = Resources::ReadBytes("art/ui/" + std::string(c.name) + ".svg");
        ASSERT_TRUE(source.has_value());
        const int w = static_cast<int>(c.size.x), h = static_cast<int>(c.size.y);
        const int nw = static_cast<int>(narrow->naturalSize.x);
        std::string error;
        SDL_Surface* full = SpriteRasteriser::Rasterise(StretchSvg(*source, c.size), true, w, h, error);
        SDL_Surface* kept = SpriteRasteriser::Rasterise(narrow->data, true, nw, h, error);
        ASSERT_NE(full, nullptr);
        ASSERT_NE(kept, nullptr);
        ASSERT_EQ(full->h, kept->h);
        const auto pixel = [](const SDL_Surface* s, int x, int y) {
            return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x];
        };
        const int left = static_cast<int>(std::ceil(narrow->stretchLeft));
        const int right = static_cast<int>(std::ceil(narrow->stretchRight));
        int largest = 0;  // channel steps
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const int from = x < left ? x : x >= w - right ? x - (w - nw) : left;
                const Uint32 a = pixel(full, x, y), b = pixel(kept, from, y);
                for (int shift = 0; shift < 32; shift += 8) {
                    largest = std::max(largest, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                                         static_cast<int>((b >> shift) & 0xFF)));
                }
            }
        }
        EXPECT_LE(largest, 6);  // a few steps of float rounding along curved edges
        SDL_FreeSurface(full);
        SDL_FreeSurface(kept);
    }
}

// Art asked for at many sizes, as the scenes do: each file is read once, and a damaged or
// missing one is left out with one line however often it is asked for.
TEST(StretchedArtFiles, EachFileIsReadOnceAndAnUnusableOneIsLoggedOnce) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("rimefold_art_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "art" / "ui");
    std::ofstream(folder / "art" / "ui" / "face.svg")
        << "<svg width='100' height='60'><rect x='4' y='4' width='92' height='52' rx='20'/></svg>";
    std::ofstream(folder / "art" / "ui" / "cut.svg") << "<svg width='100' height='60'><rect x='4' y='4' wid";
    const std::string root = Resources::Root();
    Resources::SetRoot(folder.string());
    Resources::Clear();
    std::map<std::string, int> reads;
    ResourceFolder::SetFileReader([&reads](const std::filesystem::path& path) -> std::optional<std::string> {
        ++reads[path.filename().string()];
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    });
    std::vector<std::string> logged;
    Log::SetSink([&logged](LogLevel, std::string_view line) { logged.emplace_back(line); });

    for (const Vec2 size : {Vec2{100, 60}, Vec2{300, 60}, Vec2{300, 90}, Vec2{640, 120}}) {
        EXPECT_NE(Rimefold::StretchedArt("face", size), nullptr);
        EXPECT_EQ(Rimefold::StretchedArt("cut", size), nullptr);
        EXPECT_EQ(Rimefold::StretchedArt("gone", size), nullptr);
    }
    EXPECT_EQ(reads["face.svg"], 1);
    EXPECT_EQ(reads["cut.svg"], 1);
    EXPECT_LE(reads["gone.svg"], 1);
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("art/ui/cut.svg"), std::string::npos) << logged[0];
    EXPECT_NE(logged[1].find("art/ui/gone.svg"), std::string::npos) << logged[1];

    Log::SetSink({});
    ResourceFolder::SetFileReader({});
    Resources::Clear();
    Resources::SetRoot(root);
    std::filesystem::remove_all(folder);
}

// What a picture shows over anything: each colour channel weighed by its cover, and the cover.
int LargestShownDifference(const SDL_Surface& a, int ax, const SDL_Surface& b, int bx, int y) {
    const auto pixel = [y](const SDL_Surface& s, int x) {
        return static_cast<const Uint32*>(s.pixels)[y * s.pitch / 4 + x];
    };
    const Uint32 p = pixel(a, ax), q = pixel(b, bx);
    const auto channel = [](Uint32 v, int shift) { return static_cast<int>((v >> shift) & 0xFF); };
    int alphaShift = 24;
    for (int shift = 0; shift < 32; shift += 8) {
        if ((0xFFu << shift) == a.format->Amask) alphaShift = shift;
    }
    const int pa = channel(p, alphaShift), qa = channel(q, alphaShift);
    int largest = std::abs(pa - qa);
    for (int shift = 0; shift < 32; shift += 8) {
        if (shift == alphaShift) continue;
        largest = std::max(largest, std::abs(channel(p, shift) * pa - channel(q, shift) * qa) / 255);
    }
    return largest;
}

// Art drawn scaled, not stretched (the board's panel), kept narrow at the height it is drawn at:
// its sides as the whole file scaled shows them, and its one middle column in between.
TEST_F(StretchedArt, ScaledArtKeptNarrowHoldsWhatTheWholeFileShows) {
    for (const float side : {1000.0f, 470.0f}) {
        SCOPED_TRACE(side);
        const Sprite* narrow = ScaledNarrowArt("game/board_panel.svg", side);
        ASSERT_NE(narrow, nullptr);
        ASSERT_TRUE(narrow->StretchesAcross());
        EXPECT_EQ(narrow, ScaledNarrowArt("game/board_panel.svg", side)) << "one picture per height";
        EXPECT_EQ(narrow->naturalSize.y, side);
        EXPECT_LT(narrow->naturalSize.x, side / 4.0f);
        const std::shared_ptr<const std::string> source = Resources::SvgSource("art/game/board_panel.svg");
        ASSERT_NE(source, nullptr);
        // At twice the design's scale: both pictures fill whole pixels there, and no edge falls
        // where the rasteriser's float rounding decides its cover.
        const float pixels = 1280.0f / side;
        const int w = 1280;
        const int nw = static_cast<int>(std::lround(narrow->naturalSize.x * pixels));
        std::string error;
        SDL_Surface* full = SpriteRasteriser::Rasterise(*source, true, w, w, error);
        SDL_Surface* kept = SpriteRasteriser::Rasterise(narrow->data, true, nw, w, error);
        ASSERT_NE(full, nullptr);
        ASSERT_NE(kept, nullptr);
        ASSERT_EQ(full->h, kept->h);
        const int left = static_cast<int>(std::ceil(narrow->stretchLeft * pixels));
        const int right = static_cast<int>(std::ceil(narrow->stretchRight * pixels));
        int largest = 0;
        for (int y = 0; y < w; ++y) {
            for (int x = 0; x < w; ++x) {
                const int from = x < left ? x : x >= w - right ? x - (w - nw) : left;
                largest = std::max(largest, LargestShownDifference(*full, x, *kept, from, y));
            }
        }
        EXPECT_LE(largest, 6);
        SDL_FreeSurface(full);
        SDL_FreeSurface(kept);
    }
    EXPECT_FALSE(ScaledNarrowArt("game/cell.svg", 100.0f)->StretchesAcross()) << "art not alike across stays whole";
}

}  // namespace
}  // namespace Rimefold
