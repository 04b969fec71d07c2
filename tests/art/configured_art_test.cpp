// The pictures that GameConfig.json names exist and have the shapes the game
// draws them in: square blocks, portrait backdrops whose ink reads on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "config/game_config.h"
#include "svg_raster.h"

namespace {

const std::filesystem::path Resources = RIMEFOLD_TEST_RESOURCES;

class ConfiguredArtTest : public testing::Test {
protected:
    // The configuration is loaded once and shared by the tests of this suite, which only read it.
    static void SetUpTestSuite() { config_ = new Rimefold::GameConfig(Rimefold::GameConfig::LoadFrom(Resources)); }
    static void TearDownTestSuite() {
        delete config_;
        config_ = nullptr;
    }
    static Rimefold::GameConfig* config_;
};
Rimefold::GameConfig* ConfiguredArtTest::config_ = nullptr;

Rimefold::Art::SurfacePtr Load(const std::string& name, int w, int h) {
    return Rimefold::Art::RasterizeSvg(Resources / "art" / name, w, h);
}

// Undoes the sRGB curve, because luminance may only be summed from linear values: 128 becomes
// about 0.216, not 0.5.
double Channel(Uint8 v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(double r, double g, double b) { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }

// The lighter value always goes on top, so the arguments may come in either order. The result runs
// from 1 for equal luminances to 1.05 / 0.05 = 21 for white against black.
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// Mean relative luminance of the rows [top, bottom) of an RGBA32 surface.
double MeanLuminance(const SDL_Surface& s, int top, int bottom) {
    double sum = 0;
    for (int y = top; y < bottom; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond 4 * w.
        const auto* row = static_cast<const Uint8*>(s.pixels) + static_cast<long>(y) * s.pitch;
        for (int x = 0; x < s.w; ++x) sum += Luminance(Channel(row[4 * x]), Channel(row[4 * x + 1]), Channel(row[4 * x + 2]));
    }
    // The range must hold at least one row, or this divides by zero. Alpha plays no part in the
    // mean.
    return sum / (static_cast<double>(s.w) * (bottom - top));
}

double InkLuminance(const Rimefold::Rgba& ink) {
    // The same curve as Channel, but ink components are floats already scaled to 1, so there is no
    // division by 255.
    auto linear = [](float c) { return c <= 0.04045f ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return Luminance(linear(ink.r), linear(ink.g), linear(ink.b));
}

TEST_F(ConfiguredArtTest, EverySkinHasSevenSquareBlocksAndAPreview) {
    ASSERT_FALSE(config_->skins.empty());
    for (const Rimefold::BlockSkin& skin : config_->skins) {
        SCOPED_TRACE(skin.id);
        // A wrong count ends the whole test, so later skins go unchecked, whereas a failed EXPECT
        // below lets the loop continue.
        ASSERT_EQ(skin.blocks.size(), 7u);
        for (const std::string& block : skin.blocks) {
            const Rimefold::Art::SurfacePtr picture = Load(block, 64, 64);
            ASSERT_NE(picture, nullptr) << block;
            EXPECT_EQ(picture->w, 64) << block;
            EXPECT_EQ(picture->h, 64) << block;
        }
        EXPECT_NE(Load(skin.preview, 64, 64), nullptr) << skin.preview;
    }
}

TEST_F(ConfiguredArtTest, EveryBackdropIsPortraitWithInkThatReadsOnIt) {
    ASSERT_FALSE(config_->backdrops.empty());
    for (const Rimefold::Backdrop& backdrop : config_->backdrops) {
        SCOPED_TRACE(backdrop.id);
        EXPECT_NE(Load(backdrop.preview, 64, 64), nullptr) << backdrop.preview;
        const Rimefold::Art::SurfacePtr picture = Load(backdrop.background, 108, 192);
        ASSERT_NE(picture, nullptr) << backdrop.background;
        EXPECT_EQ(picture->w, 108);
        EXPECT_EQ(picture->h, 192);
        // Scores and level numbers sit in the top band; the board covers the middle.
        const double ink = InkLuminance(backdrop.ink);
        // The band is rows 0 to 37, as 192 / 5 gives 38. White ink, with luminance 1, passes here
        // while the band's mean stays at or below 1.05 / 4.5 - 0.05, about 0.183; the looser limit
        // for the whole picture allows up to 0.30.
        EXPECT_GE(Contrast(ink, MeanLuminance(*picture, 0, picture->h / 5)), 4.5) << "top band";
        EXPECT_GE(Contrast(ink, MeanLuminance(*picture, 0, picture->h)), 3.0) << "whole picture";
    }
}

}  // namespace
