// Draws the levels map and its popups as players see them, at both phone
// sizes, and saves the frames as PNG in <build>/screenshots/maps for a person
// to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testing/drawn_frame.h"
#include "data/progress.h"
#include "maps_fixture.h"
#include "screens/booster_popup.h"
#include "screens/level_start_popup.h"
#include "screens/navigator.h"
#include "screens/pause_popup.h"

namespace Rimefold {
namespace {

struct Size {
    int width;
    int height;
};

// Each test runs once per Size. OpenDrawn has to come first because it seeds the save before the
// app opens, and Save comes last because it saves the frame reached by then.
class MapsScreenshotTest : public MapsTest, public ::testing::WithParamInterface<Size> {
protected:
    void OpenDrawn(int won, std::vector<int> stars = {}) {
        SeedPlayer(won, 1240, std::move(stars));
        Open(GetParam().width, GetParam().height);
    }

    // Draws only the frame it saves: drawing every frame would make the run slow.
    void Save(const std::string& name) {
        // Drawing must be on before the step, or the frame that gets saved would not have been
        // drawn.
        app_->Backend().EnableDrawing();
        Step();
        std::filesystem::create_directories(RIMEFOLD_SHOTS_DIR);
        // The size in the name keeps the two runs apart: "pause" becomes pause_540x960.png and
        // pause_1080x1920.png.
        const std::string file = std::string(RIMEFOLD_SHOTS_DIR) + "/" + name + "_" +
                                 std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + ".png";
        ASSERT_TRUE(app_->Backend().SavePng(file)) << file;
        EXPECT_EQ(UndrawnFrame(app_->Backend()), "") << file;
        // The message is only built when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(problems_.empty()) << problems_.front();
    }

    void PlayLevel(int number) {
        scene_.nav->playLevel(number);
        Run(1.0f);
    }
};

TEST_P(MapsScreenshotTest, MapOfANewPlayer) {
    OpenDrawn(0);
    OpenMap();
    Run(0.5f);
    Save("map_chapter1_new");
}

TEST_P(MapsScreenshotTest, MapMidwayThroughChapterThree) {
    std::vector<int> stars(50, 3);
    // Levels 41 to 50 get mixed stars so that the map shows different ratings: i = 40 gives 2, 41
    // gives 3, 42 gives 1, and so on.
    for (int i = 40; i < 50; ++i) stars[static_cast<size_t>(i)] = 1 + i % 3;
    OpenDrawn(50, stars);
    OpenMap();
    Run(0.5f);
    Save("map_chapter3_midway");
}

TEST_P(MapsScreenshotTest, LevelStartWithGemsAndIce) {
    OpenDrawn(49);
    OpenMap();
    ui_->Get<LevelStartPopup>()->Show(50);
    Run(0.6f);
    Save("level_start_gems_ice");
}

TEST_P(MapsScreenshotTest, PausePopup) {
    OpenDrawn(15);
    PlayLevel(16);
    game_->OnBack();
    Run(0.6f);
    Save("pause");
}

TEST_P(MapsScreenshotTest, BoosterPopup) {
    OpenDrawn(15);
    Data().boosters = {0, 0, 0};
    // The boosters were changed directly in the data, so listeners have to be told before the
    // level starts.
    Progress::Notify();
    PlayLevel(16);
    game_->OnBooster(Booster::Pick);
    Run(0.6f);
    Save("booster_pick");
}

// The generator names each instance by its size, such as 540x960, with an "x" because test names
// allow only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Phones, MapsScreenshotTest, ::testing::Values(Size{540, 960}, Size{1080, 1920}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace Rimefold
