#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL.h>

#include "backends/headless/headless_app.h"
#include "backends/sdl/font_set.h"
#include "backends/sdl/text_renderer.h"
#include "engine/group.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"

namespace Rimefold {
namespace {

// 270 × 480 pixels: the canvas is 1080 × 1920 units at a quarter scale.
class ScreenshotTest : public ::testing::Test {
protected:
    static constexpr int W = 270;
    static constexpr int H = 480;

    ScreenshotTest() : app(W, H) {
        app.Backend().EnableDrawing(background);
        ui = app.GetScene().CreateCanvas("UI");
    }
    Node* Box(const char* name, Vec2 position, Vec2 size, Color color) {
        Node* n = ui->AddChild(name);
        n->SetAnchoredPosition(position);
        n->SetSizeDelta(size);
        n->AddComponent<Image>()->color = color;
        return n;
    }
    // A pixel by screen point (y up), as the scene sees it.
    Color At(float x, float y) { return app.Backend().PixelAt(static_cast<int>(x), static_cast<int>(H - 1 - y)); }
    static bool Near(Color a, Color b, float tol = 0.03f) {
        return std::fabs(a.r - b.r) < tol && std::fabs(a.g - b.g) < tol && std::fabs(a.b - b.b) < tol;
    }

    const Color background = Color::FromRgb8(30, 60, 90);
    HeadlessApp app;
    Node* ui = nullptr;
};

TEST_F(ScreenshotTest, DrawsRotatedTintedFilledAndFadedImages) {
    const Color white{1, 1, 1, 1};
    const Color red{1, 0, 0, 1};
    Node* diamond = Box("Diamond", {0, 400}, {400, 400}, white);  // 100 px square, centre at (135, 340)
    diamond->SetRotation(45);
    Node* fill = Box("Fill", {0, -200}, {800, 100}, red);  // 200 × 25 px, centre at (135, 190)
    Image* fillImage = fill->GetComponent<Image>();
    fillImage->type = ImageType::Filled;
    fillImage->fillAmount = 0.5f;
    Node* faded = Box("Faded", {0, -600}, {400, 200}, red);  // centre at (135, 90)
    faded->AddComponent<Group>()->alpha = 0.5f;
    app.Step();

    EXPECT_TRUE(Near(At(135, 340), white));
    EXPECT_TRUE(Near(At(135 + 60, 340), white));            // along the diagonal, inside the diamond
    EXPECT_TRUE(Near(At(135 + 45, 340 + 45), background));  // where the unturned corner was
    EXPECT_TRUE(Near(At(135 - 50, 190), red));
    EXPECT_TRUE(Near(At(135 + 50, 190), background));
    const Color half{(1 + background.r) / 2, background.g / 2, background.b / 2, 1};
    EXPECT_TRUE(Near(At(135, 90), half, 0.02f));
}

TEST_F(ScreenshotTest, RasterisesSvgSpritesAndAntiAliasedText) {
    const Sprite* dot = Resources::SpriteFromSvg("Test/green_dot",
                                                 "<svg xmlns='http://www.w3.org/2000/svg' width='10' "
                                                 "height='10'><circle cx='5' cy='5' r='5' fill='#00ff00'/></svg>");
    ASSERT_NE(dot, nullptr);
    Node* sprite = Box("Dot", {0, 400}, {400, 400}, {1, 1, 1, 1});
    sprite->GetComponent<Image>()->sprite = dot;
    Node* text = ui->AddChild("Text");
    text->SetAnchoredPosition({0, -300});
    text->SetSizeDelta({1000, 300});
    Label* label = text->AddComponent<Label>();
    label->text = "Rimefold";
    label->fontSize = 200;
    label->color = {1, 1, 1, 1};
    app.Step();

    EXPECT_TRUE(Near(At(135, 340), {0, 1, 0, 1}));
    EXPECT_TRUE(Near(At(135 + 48, 340 + 48), background));  // outside the circle, inside its square

    int solid = 0, partial = 0;
    for (int y = 150; y < 210; ++y) {
        for (int x = 10; x < 260; ++x) {
            const Color c = At(static_cast<float>(x), static_cast<float>(y));
            if (Near(c, {1, 1, 1, 1}, 0.02f)) {
                ++solid;
            } else if (!Near(c, background, 0.02f)) {
                ++partial;
            }
        }
    }
    EXPECT_GT(solid, 100);    // the glyphs are drawn
    EXPECT_GT(partial, 100);  // with smooth edges, not stair steps

    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("rimefold_engine_shot_" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(app.Backend().SavePng(file.string()));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    std::filesystem::remove(file);
}

TEST_F(ScreenshotTest, SmallTextOnScreenIsSdlTtfsLinePixelForPixel) {
    // Small sizes are where a glyph sampled a row off shows: its letters step out of line.
    app.Backend().EnableDrawing({1, 1, 1, 1});
    for (const char* line : {"Same for everyone", "Daily gift", "Themes"}) {
        Node* node = ui->AddChild("Line");
        node->SetSizeDelta({1000, 120});
        Label* label = node->AddComponent<Label>();
        label->text = line;
        label->fontSize = 56;  // 14 pixels at this scale
        label->color = {0, 0, 0, 1};
        app.Step();

        FontSet fonts;
        SDL_Surface* whole = RenderText(fonts, TextRequestFor(*label, 14, 250, 30));
        ASSERT_NE(whole, nullptr);
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(whole, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(whole);
        ASSERT_NE(argb, nullptr);
        const auto inkOf = [&](int x, int y) {
            const auto* row = static_cast<const uint8_t*>(argb->pixels) + static_cast<ptrdiff_t>(y) * argb->pitch;
            return static_cast<int>(reinterpret_cast<const uint32_t*>(row)[x] >> 24);
        };
        const auto screenInk = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= W || y >= H) return 0;
            return 255 - static_cast<int>(std::lround(app.Backend().PixelAt(x, y).r * 255.0f));
        };
        // The line sits somewhere in the middle of the screen; one placement must match it.
        int best = 256;
        for (int top = H / 2 - 30; top < H / 2 + 10 && best > 2; ++top) {
            for (int left = 0; left + argb->w <= W && best > 2; ++left) {
                int worst = 0;
                for (int y = 0; y < argb->h && worst < best; ++y) {
                    for (int x = 0; x < argb->w && worst < best; ++x) {
                        worst = std::max(worst, std::abs(inkOf(x, y) - screenInk(left + x, top + y)));
                    }
                }
                best = std::min(best, worst);
            }
        }
        SDL_FreeSurface(argb);
        EXPECT_LE(best, 2) << line;
        node->SetActive(false);
    }
}

TEST_F(ScreenshotTest, ALabelThatScalesEveryFrameIsNotRenderedAtEverySize) {
    Node* title = ui->AddChild("Title");
    title->SetSizeDelta({1000, 300});
    Label* label = title->AddComponent<Label>();
    label->text = "Level complete";
    label->fontSize = 120;
    app.Step();
    for (int i = 1; i <= 30; ++i) {
        title->SetLocalScale(1.0f + 0.02f * static_cast<float>(i));
        app.Step();
    }
    EXPECT_EQ(app.Backend().CachedTextCount(), 1u);  // the first size, stretched while the size kept changing
    app.Step(HeadlessApp::FrameSeconds, 5);
    EXPECT_EQ(app.Backend().CachedTextCount(), 2u);  // the size held: rendered sharp at it
}

TEST_F(ScreenshotTest, NumbersCountingUpDoNotPileUpAndASteadyTextStays) {
    Node* score = ui->AddChild("Score");
    score->SetSizeDelta({600, 200});
    Label* label = score->AddComponent<Label>();
    label->fontSize = 100;
    Node* title = ui->AddChild("Title");
    title->SetSizeDelta({600, 200});
    title->SetAnchoredPosition({0, 400});
    title->AddComponent<Label>()->text = "Best";
    title->GetComponent<Label>()->fontSize = 80;
    size_t most = 0;
    for (int i = 0; i <= 60; ++i) {
        label->text = std::to_string(1000 + 7 * i);  // a new number every frame
        app.Step();
        most = std::max(most, app.Backend().CachedTextCount());
    }
    EXPECT_LE(most, 3u);  // the title and the last numbers: the count never held one texture per number
    app.Step(HeadlessApp::FrameSeconds, 30);
    EXPECT_EQ(app.Backend().CachedTextCount(), 2u);  // the last number and the title; the passing ones went
}

// A score counting up while it pulses asks for its face at a new size in every frame: each
// size has an atlas of its own, megabytes at a large size, so a passing one must not stay.
TEST_F(ScreenshotTest, APulsingCountingScoreDoesNotPileUpSizesOfItsFace) {
    Node* score = ui->AddChild("Score");
    score->SetSizeDelta({800, 300});
    Label* label = score->AddComponent<Label>();
    label->fontSize = 160;
    size_t most = 0;
    for (int i = 0; i <= 60; ++i) {
        label->text = std::to_string(1000 + 7 * i);
        score->SetLocalScale(1.0f + 0.005f * static_cast<float>(i));
        app.Step();
        most = std::max(most, app.Backend().GlyphStrikeCount());
    }
    EXPECT_LE(most, 4u);
    app.Step(HeadlessApp::FrameSeconds, 30);
    EXPECT_LE(app.Backend().GlyphStrikeCount(), 2u);  // the size it settled at
}

TEST_F(ScreenshotTest, SlicedImagesKeepTheirCornersWhenStretched) {
    // A 160-unit rounded square whose corners are 64-unit quarter circles (16 px on screen).
    const Sprite* card =
        Resources::SpriteFromSvg("Test/card",
                                 "<svg xmlns='http://www.w3.org/2000/svg' width='160' height='160'><rect width='160' "
                                 "height='160' rx='64' fill='#ffffff'/></svg>");
    ASSERT_NE(card, nullptr);
    Node* wide = Box("Wide", {0, 0}, {960, 200}, {1, 1, 1, 1});  // 240 × 50 px, from (15, 215) to (255, 265)
    Image* image = wide->GetComponent<Image>();
    image->sprite = card;
    image->type = ImageType::Sliced;
    image->border = {64, 64, 64, 64};
    app.Step();

    EXPECT_TRUE(Near(At(17, 217), background));  // the corner is cut round
    EXPECT_TRUE(Near(At(253, 263), background));
    EXPECT_TRUE(Near(At(17, 240), {1, 1, 1, 1}));   // the left edge is straight between the corners
    EXPECT_TRUE(Near(At(135, 216), {1, 1, 1, 1}));  // the middle stretches to the bottom edge
    EXPECT_TRUE(Near(At(40, 240), {1, 1, 1, 1}));
}

}  // namespace
}  // namespace Rimefold
