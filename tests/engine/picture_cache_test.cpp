// Sprite pictures: kept by size, read back from the disk cache (never trusting
// a damaged file), made aside in the background mode, and let go when unused.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "backends/headless/headless_app.h"
#include "backends/sdl/raster_cache.h"
#include "backends/sdl/sprite_textures.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"

namespace Rimefold {
namespace {

// A red square with a blue bar across its middle third, 100 units a side.
constexpr const char* SquareSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' viewBox='0 0 100 100'>"
    "<rect width='100' height='100' fill='#ff0000'/><rect y='34' width='100' height='32' fill='#0000ff'/></svg>";

std::filesystem::path TempFolder(const char* name) {
    return std::filesystem::temp_directory_path() / ("rimefold_pictures_" + std::string(name) + "_" + std::to_string(::getpid()));
}

class PictureCacheTest : public ::testing::Test {
protected:
    PictureCacheTest() : folder(TempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(folder);
    }
    ~PictureCacheTest() override { std::filesystem::remove_all(folder); }

    static std::vector<std::filesystem::path> Files(const std::filesystem::path& dir) {
        std::vector<std::filesystem::path> files;
        std::error_code error;
        for (const auto& e : std::filesystem::directory_iterator(dir, error)) files.push_back(e.path());
        return files;
    }

    std::filesystem::path folder;
};

// Frames at 60 a second that cover `seconds`.
int FramesFor(double seconds) { return static_cast<int>(std::ceil(seconds / HeadlessApp::FrameSeconds)); }

SDL_Surface* Gradient(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    auto* p = static_cast<Uint8*>(s->pixels);
    for (int i = 0; i < w * h * 4; ++i) p[i] = static_cast<Uint8>(i * 7 + i / 13);
    return s;
}

bool SamePixels(const SDL_Surface& a, const SDL_Surface& b) {
    return a.w == b.w && a.h == b.h &&
           std::memcmp(a.pixels, b.pixels, static_cast<size_t>(a.w) * static_cast<size_t>(a.h) * 4) == 0;
}

TEST_F(PictureCacheTest, WritesAKilledRunLeftHalfDoneAreClearedAtStart) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "0123456789abcdef_10x10.px.1234.tmp") << "half a picture";
    const RasterCache cache(folder);
    EXPECT_TRUE(Files(folder).empty());
}

TEST_F(PictureCacheTest, AFolderWhereAPictureGoesIsRemovedSoThePictureCanBeStored) {
    const RasterCache cache(folder);
    SDL_Surface* made = Gradient(12, 8);
    const uint64_t key = RasterCache::SourceKey("<svg/>");
    ASSERT_TRUE(cache.Store(key, 12, 8, *made));
    const std::filesystem::path file = Files(folder).front();
    std::filesystem::remove(file);
    std::filesystem::create_directories(file / "inside");
    EXPECT_EQ(cache.Load(key, 12, 8), nullptr);
    EXPECT_TRUE(cache.Store(key, 12, 8, *made));
    SDL_Surface* back = cache.Load(key, 12, 8);
    ASSERT_NE(back, nullptr);
    SDL_FreeSurface(back);
    SDL_FreeSurface(made);
}

TEST_F(PictureCacheTest, StoredPicturesComeBackAndDamagedOrStaleOnesAreRefused) {
    const RasterCache cache(folder);
    SDL_Surface* made = Gradient(37, 21);
    const uint64_t key = RasterCache::SourceKey("<svg/>");
    ASSERT_TRUE(cache.Store(key, 37, 21, *made));
    ASSERT_EQ(Files(folder).size(), 1u);
    const std::filesystem::path file = Files(folder).front();

    SDL_Surface* back = cache.Load(key, 37, 21);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(SamePixels(*made, *back));
    SDL_FreeSurface(back);
    EXPECT_EQ(cache.Load(key, 38, 21), nullptr);                            // another size: not there
    EXPECT_EQ(cache.Load(RasterCache::SourceKey("<svg />"), 37, 21), nullptr);  // the source changed

    const auto bytes = std::filesystem::file_size(file);
    // Each damage is refused, the file removed, and a fresh store trusted again.
    const auto damages = std::vector<std::function<void()>>{
        [&] {  // one pixel byte flipped
            std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(static_cast<std::streamoff>(bytes - 5));
            f.put('\x5A');
        },
        [&] { std::filesystem::resize_file(file, bytes - 1); },  // cut short
        [&] { std::filesystem::resize_file(file, bytes + 4); },  // bytes after the pixels
        [&] {  // a header claiming a huge picture
            std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(8);
            const uint32_t huge = 0x7FFFFFFF;
            f.write(reinterpret_cast<const char*>(&huge), 4);
        },
        [&] { std::ofstream(file, std::ios::trunc) << "not a picture"; },
    };
    for (size_t i = 0; i < damages.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(cache.Store(key, 37, 21, *made));
        damages[i]();
        EXPECT_EQ(cache.Load(key, 37, 21), nullptr);
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    SDL_FreeSurface(made);
}

class SpritePicturesTest : public PictureCacheTest {
protected:
    SpritePicturesTest() {
        sprite = Resources::SpriteFromSvg("test/picture_square", SquareSvg);
    }

    // A 200 × 200 unit image of the square at the centre of a 400 × 400 screen.
    std::unique_ptr<HeadlessApp> App(bool background) {
        auto app = std::make_unique<HeadlessApp>(400, 400);
        app->Backend().EnableDrawing(Color::FromRgb8(0, 0, 0));
        app->Backend().UsePictureCache(folder);
        app->Backend().RasteriseInBackground(background);
        Node* ui = app->GetScene().CreateCanvas("UI");
        square = ui->AddChild("Square");
        square->SetSizeDelta({400, 400});  // the canvas is 1080 units wide: 400 units are about 148 pixels
        square->AddComponent<Image>()->sprite = sprite;
        return app;
    }
    static bool IsRed(Color c) { return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f; }
    static bool IsBlue(Color c) { return c.b > 0.9f && c.r < 0.1f && c.g < 0.1f; }
    static bool ShowsTheSquare(HeadlessApp& app) {
        return IsRed(app.Backend().PixelAt(200, 150)) && IsBlue(app.Backend().PixelAt(200, 200));
    }

    const Sprite* sprite = nullptr;
    Node* square = nullptr;
};

TEST_F(SpritePicturesTest, APictureMadeOnceIsReadBackAndADamagedCopyIsMadeAgain) {
    {
        auto app = App(false);
        app->Step();
        EXPECT_TRUE(ShowsTheSquare(*app));
    }
    ASSERT_EQ(Files(folder).size(), 1u);
    const std::filesystem::path file = Files(folder).front();
    const auto written = std::filesystem::last_write_time(file);
    {
        auto app = App(false);
        app->Step();
        EXPECT_TRUE(ShowsTheSquare(*app));
    }
    EXPECT_EQ(std::filesystem::last_write_time(file), written);  // read, not written again

    std::filesystem::resize_file(file, std::filesystem::file_size(file) - 100);
    {
        auto app = App(false);
        app->Step();
        EXPECT_TRUE(ShowsTheSquare(*app));
    }
    const RasterCache check(folder);
    ASSERT_EQ(Files(folder).size(), 1u);
    const std::string name = file.filename().string();  // "<key>_<w>x<h>.px"
    const int w = std::stoi(name.substr(17)), h = std::stoi(name.substr(name.find('x', 17) + 1));
    SDL_Surface* again = check.Load(RasterCache::SourceKey(SquareSvg), w, h);
    EXPECT_NE(again, nullptr);  // rewritten whole
    if (again) SDL_FreeSurface(again);
}

TEST_F(SpritePicturesTest, InTheBackgroundModeAPictureArrivesWithoutHoldingUpTheFrame) {
    auto app = App(true);
    app->Step();
    EXPECT_FALSE(ShowsTheSquare(*app));  // not made inside the frame
    // The painter runs at a low priority: on a loaded machine it may wait seconds for a core.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!ShowsTheSquare(*app) && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        app->Step();
    }
    EXPECT_TRUE(ShowsTheSquare(*app));
}

TEST_F(SpritePicturesTest, AScaleAnimationReusesOneSizeAndUnusedPicturesAreLetGo) {
    auto app = App(false);
    for (int i = 0; i <= 12; ++i) {
        square->SetLocalScale(0.5f + static_cast<float>(i) / 24.0f);  // grows through seven size steps in 0.2 s
        app->Step();
        EXPECT_TRUE(IsRed(app->Backend().PixelAt(200, 170))) << "frame " << i;
    }
    EXPECT_EQ(app->Backend().SpriteTextureCount(), 1u);  // drawn from its first size while it grew
    EXPECT_EQ(Files(folder).size(), 1u);
    app->Step(HeadlessApp::FrameSeconds, FramesFor(SpriteTextures::SteadyForBigExact));
    EXPECT_EQ(Files(folder).size(), 2u);                 // then made at the size it settled at
    EXPECT_EQ(app->Backend().SpriteTextureCount(), 1u);  // one size at a time: the stand-in went at once

    square->SetActive(false);
    app->Step(HeadlessApp::FrameSeconds, 100);
    EXPECT_EQ(app->Backend().SpriteTextureCount(), 1u);  // kept a while: the screen may come back
    app->Step(HeadlessApp::FrameSeconds, 100);
    EXPECT_EQ(app->Backend().SpriteTextureCount(), 0u);
}

TEST_F(SpritePicturesTest, AHugePictureGoesSoonerThanOthersOnceUnused) {
    auto app = App(false);
    square->SetLocalScale(8.0f);  // about 1180 pixels a side: over 5 MB
    app->Step(HeadlessApp::FrameSeconds, 2);
    ASSERT_EQ(app->Backend().SpriteTextureCount(), 1u);
    square->SetActive(false);
    app->Step(HeadlessApp::FrameSeconds, FramesFor(SpriteTextures::HugeKeepSeconds) + 2);
    EXPECT_EQ(app->Backend().SpriteTextureCount(), 0u);  // a backdrop left behind does not wait seconds
}

// Backdrops tried one after another: the one a new backdrop replaces is not
// held beside it while the new one is made.
TEST_F(SpritePicturesTest, AHugePictureMadeLetsGoOfOnesNoLongerDrawn) {
    auto app = App(false);
    square->SetLocalScale(8.0f);  // over 5 MB
    app->Step(HeadlessApp::FrameSeconds, 2);
    ASSERT_EQ(app->Backend().SpriteTextureCount(), 1u);
    Image* image = square->GetComponent<Image>();
    image->sprite = Resources::SpriteFromSvg("test/picture_square_other",
                                             "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                                             "<rect width='100' height='100' fill='#00ff00'/></svg>");
    square->SetActive(false);  // a frame in between, as while the worker makes it
    app->Step();
    square->SetActive(true);
    app->Step();
    EXPECT_EQ(app->Backend().SpriteTextureCount(), 1u);  // not two full-screen pictures at once
    EXPECT_GT(app->Backend().PixelAt(200, 200).g, 0.9f);
}

// A screen at rest draws a frame or two a second: what it no longer shows goes
// after the same time as at 60 frames a second, not after as many frames.
TEST_F(SpritePicturesTest, AnUnusedPictureGoesAfterATimeHoweverFewFramesAreDrawn) {
    auto app = App(false);
    square->SetLocalScale(2.0f);
    app->Step(HeadlessApp::FrameSeconds, 2);
    ASSERT_EQ(app->Backend().SpriteTextureCount(), 1u);
    square->SetActive(false);
    app->Step(0.5f, 3);
    EXPECT_EQ(app->Backend().SpriteTextureCount(), 1u);  // kept a while: the screen may come back
    app->Step(0.5f, 2);
    EXPECT_EQ(app->Backend().SpriteTextureCount(), 0u);
}

// A popup's overshoot: a panel held at a larger size for a few frames is drawn
// from the size it has, not made again at a third size.
TEST_F(SpritePicturesTest, APanelHeldBrieflyAtAnotherSizeIsNotMadeAtIt) {
    auto app = App(false);
    square->SetLocalScale(2.0f);  // about 300 pixels a side: a button's few hundred KB
    app->Step(HeadlessApp::FrameSeconds, 2);
    ASSERT_EQ(app->Backend().SpriteTextureCount(), 1u);
    square->SetLocalScale(2.2f);  // a size step up
    app->Step(HeadlessApp::FrameSeconds, FramesFor(SpriteTextures::SteadyForBigExact) - 3);
    square->SetLocalScale(2.0f);
    app->Step(HeadlessApp::FrameSeconds, 2);
    EXPECT_EQ(app->Backend().SpriteTextureCount(), 1u);
    EXPECT_EQ(Files(folder).size(), 1u);
    square->SetLocalScale(2.2f);  // held: made at it after all, in place of the other size
    app->Step(HeadlessApp::FrameSeconds, FramesFor(SpriteTextures::SteadyForBigExact) + 2);
    EXPECT_EQ(Files(folder).size(), 2u);
    EXPECT_EQ(app->Backend().SpriteTextureCount(), 1u);
}

TEST_F(SpritePicturesTest, APictureDrawnMuchStretchedIsMadeStretched) {
    struct Case {
        Vec2 size;         // units the square is drawn in
        float madeAspect;  // width over height of the picture made
    };
    const Case cases[] = {
        {{400, 200}, 2.0f},  // not made square and squeezed
        {{400, 320}, 1.0f},  // a mild stretch: in its own proportions, at the larger scale
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.y);
        std::filesystem::remove_all(folder);
        auto app = App(false);
        square->SetSizeDelta(c.size);
        app->Step();
        ASSERT_EQ(Files(folder).size(), 1u);
        const std::string name = Files(folder).front().filename().string();  // "<key>_<w>x<h>.px"
        const int w = std::stoi(name.substr(17)), h = std::stoi(name.substr(name.find('x', 17) + 1));
        EXPECT_NEAR(static_cast<float>(w) / static_cast<float>(h), c.madeAspect, 0.05f);
        EXPECT_GE(w, static_cast<int>(c.size.x * 400 / 1080));  // never fewer pixels than drawn
        EXPECT_TRUE(IsBlue(app->Backend().PixelAt(200, 200)));
        EXPECT_TRUE(IsRed(app->Backend().PixelAt(200, 175)));
        EXPECT_TRUE(IsRed(app->Backend().PixelAt(150, 225)));
    }
}

// Stretchable art kept narrow: its sides as they are, its middle stretched across.
TEST(StretchableSprite, IsDrawnWithItsSidesAsTheyAreAndItsMiddleStretched) {
    const Sprite* bar = Resources::StretchableSpriteFromSvg(
        "test/stretchable_bar",
        "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20' viewBox='0 0 40 20'>"
        "<rect width='10' height='20' fill='#ff0000'/><rect x='10' width='20' height='20' fill='#0000ff'/>"
        "<rect x='30' width='10' height='20' fill='#00ff00'/></svg>",
        10, 10);
    HeadlessApp app(1080, 1920);  // a pixel per unit
    app.Backend().EnableDrawing(Color::FromRgb8(0, 0, 0));
    Node* node = app.GetScene().CreateCanvas("UI")->AddChild("Bar");
    node->SetSizeDelta({400, 200});  // from x 340 to 740
    node->AddComponent<Image>()->sprite = bar;
    app.Step();
    const auto at = [&app](int x) { return app.Backend().PixelAt(x, 960); };
    EXPECT_GT(at(345).r, 0.9f);  // the left side, 10 units wide
    EXPECT_GT(at(360).b, 0.9f);  // the middle from there on
    EXPECT_GT(at(720).b, 0.9f);
    EXPECT_GT(at(735).g, 0.9f);  // the right side
}

// Drawn big, the software renderer gets the middle split into triangles; the
// sides go the same way, or their rows would be sampled apart and an edge
// across the picture would step where they meet.
TEST(StretchableSprite, AnEdgeAcrossItHasNoStepWhereTheSidesMeetTheMiddle) {
    const Sprite* panel = Resources::StretchableSpriteFromSvg(
        "test/stretchable_panel",
        "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='1700' viewBox='0 0 40 1700'>"
        "<rect width='40' height='1700' fill='#ff0000'/><rect y='851' width='40' height='849' fill='#0000ff'/></svg>",
        10, 10);
    HeadlessApp app(1080, 1920);
    app.Backend().EnableDrawing(Color::FromRgb8(0, 0, 0));
    Node* node = app.GetScene().CreateCanvas("UI")->AddChild("Panel");
    node->SetSizeDelta({1000, 1700});
    node->SetAnchoredPosition({0.3f, 0.45f});  // between pixels, as a popup's panel mostly is
    node->AddComponent<Image>()->sprite = panel;
    app.Step();
    for (int y = 700; y < 1200; ++y) {
        SCOPED_TRACE(y);
        const Color inSide = app.Backend().PixelAt(45, y), inMiddle = app.Backend().PixelAt(540, y);
        ASSERT_NEAR(inSide.r, inMiddle.r, 0.02f);
        ASSERT_NEAR(inSide.b, inMiddle.b, 0.02f);
    }
}

TEST_F(SpritePicturesTest, ASpriteShownAtTwoSizesAtOnceGetsBoth) {
    auto app = App(false);
    Node* small = square->Parent()->AddChild("Small");
    small->SetSizeDelta({200, 200});
    small->SetAnchoredPosition({0, -600});
    small->AddComponent<Image>()->sprite = sprite;
    app->Step(HeadlessApp::FrameSeconds, 8);
    EXPECT_EQ(app->Backend().SpriteTextureCount(), 2u);
    EXPECT_TRUE(ShowsTheSquare(*app));
}

}  // namespace
}  // namespace Rimefold
