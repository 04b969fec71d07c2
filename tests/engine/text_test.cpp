#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include "backends/sdl/font_set.h"
#include "backends/sdl/sdl_library.h"
#include "backends/sdl/text_renderer.h"

namespace Rimefold {
namespace {

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fonts.Ok()) << "no font installed: scripts/setup installs fonts-comfortaa and fonts-noto-core";
    }
    // Width and height of the rendered block, or (0, 0) for none.
    std::pair<int, int> Render(const TextRequest& request) {
        SDL_Surface* s = RenderText(fonts, request);
        if (!s) return {0, 0};
        const std::pair<int, int> size{s->w, s->h};
        SDL_FreeSurface(s);
        return size;
    }
    SdlLibrary library;
    FontSet fonts;
};

TEST_F(TextTest, CharactersTheMainFaceLacksComeFromTheFallback) {
    TTF_Font* digits = fonts.FontFor(U'1', FontWeight::Regular, 32);
    EXPECT_EQ(fonts.FontFor(U'\u0416', FontWeight::Regular, 32), digits);  // Cyrillic is in the main face
    EXPECT_EQ(fonts.FontFor(U'\u015E', FontWeight::Regular, 32), digits);  // so is Turkish
    EXPECT_NE(fonts.FontFor(U'\u202F', FontWeight::Regular, 32), digits);  // the narrow no-break space is not
    EXPECT_NE(fonts.FontFor(U'\u2009', FontWeight::Bold, 32), fonts.FontFor(U'1', FontWeight::Bold, 32));
}

TEST_F(TextTest, WrappingBreaksAtSpacesToFitTheBox) {
    TextRequest request;
    request.text = "Frozen blocks thaw";
    request.pixelSize = 30;
    request.wrap = false;
    const auto [oneLineWidth, oneLineHeight] = Render(request);
    request.wrap = true;
    request.boxWidth = oneLineWidth * 2 / 3;
    const auto [width, height] = Render(request);
    EXPECT_LE(width, request.boxWidth);
    EXPECT_EQ(height, oneLineHeight * 2);
    request.text = "one\ntwo\nthree";
    EXPECT_EQ(Render(request).second, oneLineHeight * 3);
}

// A message a little too long for one line breaks into two even lines, not a
// full line and one lone word: the block is as narrow as two lines allow.
TEST_F(TextTest, WrappedLinesComeOutEvenWithNoLoneLastWord) {
    TextRequest request;
    request.text = "Your progress is saved. See you soon!";
    request.pixelSize = 30;
    request.wrap = false;
    const auto [oneLineWidth, oneLineHeight] = Render(request);
    request.text = "Your progress is saved. See you";
    const int allButLastWord = Render(request).first;
    request.text = "Your progress is saved. See you soon!";
    request.wrap = true;
    request.boxWidth = allButLastWord + 10;  // greedy wrapping would leave "soon!" alone
    const auto [width, height] = Render(request);
    EXPECT_EQ(height, oneLineHeight * 2);
    EXPECT_LT(width, oneLineWidth * 2 / 3) << "one long line and a short one";
    EXPECT_GT(width, oneLineWidth / 2 - 1);
    // No narrower block holds it in two lines.
    request.boxWidth = width - 12;
    EXPECT_GT(Render(request).second, oneLineHeight * 2);
}

TEST_F(TextTest, AutoShrinkStepsDownUntilTheTextFitsButNotBelowTheMinimum) {
    TextRequest request;
    request.text = "A very long caption for a small button";
    request.pixelSize = 40;
    request.wrap = false;
    request.boxWidth = 200;
    request.boxHeight = 60;
    const auto [fullWidth, fullHeight] = Render(request);
    EXPECT_GT(fullWidth, 200);
    request.autoShrink = true;
    request.minPixelSize = 4;
    EXPECT_LE(Render(request).first, 200);
    request.minPixelSize = 30;
    const auto [floorWidth, floorHeight] = Render(request);
    EXPECT_GT(floorWidth, 200);  // the minimum wins over fitting
    EXPECT_LT(floorHeight, fullHeight);
}

TEST_F(TextTest, EmptyOrBrokenTextIsSafe) {
    TextRequest request;
    request.pixelSize = 20;
    EXPECT_EQ(Render(request).first, 0);
    request.text = "\xC3 broken \xE2\x82 utf8 \xFF";
    EXPECT_GT(Render(request).first, 0);
}

}  // namespace
}  // namespace Rimefold
