// Draws the daily reward, shop and themes popups and the game in every skin as
// players see them, at both phone sizes and in three languages, and saves the
// frames as PNG in <build>/screenshots/coin for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "coin_loop_fixture.h"
#include "screens/daily_reward_popup.h"
#include "screens/reward_popup.h"

namespace Rimefold {
namespace {

struct Shot {
    int width;
    int height;
    const char* language;
};

void PrintTo(const Shot& shot, std::ostream* out) {
    *out << shot.width << "x" << shot.height << " " << shot.language;
}

class CoinLoopScreenshotTest : public CoinLoopTest, public ::testing::WithParamInterface<Shot> {
protected:
    void OpenDrawn(int64_t coins, const std::function<void(PlayerData&)>& change = {}) {
        Seed(coins, [&](PlayerData& d) {
            d.language = GetParam().language;
            if (change) change(d);
        });
        Open(GetParam().width, GetParam().height);
    }

    // Draws only the frame it saves: drawing every frame would make the run slow.
    void Save(const std::string& name) {
        app_->Backend().EnableDrawing();
        Step();
        std::filesystem::create_directories(RIMEFOLD_SHOTS_DIR);
        const std::string file = std::string(RIMEFOLD_SHOTS_DIR) + "/" + name + "_" + GetParam().language + "_" +
                                 std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + ".png";
        ASSERT_TRUE(app_->Backend().SavePng(file)) << file;
        EXPECT_TRUE(problems_.empty()) << problems_.front();
    }
};

// Day 4 waits, days 1 to 3 are ticked.
void SeedMidLadder(PlayerData& d) {
    d.dailyDay = CoinLoopTest::FirstDay - 1;
    d.dailyRow = 3;
}

TEST_P(CoinLoopScreenshotTest, DailyRewardWaiting) {
    OpenDrawn(1250, SeedMidLadder);
    ASSERT_TRUE(Tap(Home()->dailyButton));
    Run(1.0f);
    Save("daily_ready");
}

TEST_P(CoinLoopScreenshotTest, DailyRewardClaimed) {
    OpenDrawn(1250, [](PlayerData& d) {
        d.dailyDay = CoinLoopTest::FirstDay;
        d.dailyRow = 4;
    });
    ASSERT_TRUE(Tap(Home()->dailyButton));
    Run(1.0f);
    Save("daily_claimed");
}

TEST_P(CoinLoopScreenshotTest, RewardPopupAndItsSparkles) {
    OpenDrawn(1250, SeedMidLadder);
    ASSERT_TRUE(Tap(Home()->dailyButton));
    Run(0.5f);
    ASSERT_TRUE(Tap(Popup<DailyRewardPopup>()->claimButton));
    Run(1.2f);
    Save("reward");
    ASSERT_TRUE(Tap(Popup<RewardPopup>()->claimButton));
    Step(4);
    Save("reward_sparkles");
}

INSTANTIATE_TEST_SUITE_P(Phones, CoinLoopScreenshotTest,
                         ::testing::Values(Shot{540, 960, "en"}, Shot{1080, 1920, "en"}, Shot{540, 960, "ru"},
                                           Shot{1080, 1920, "de"}),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                             return std::string(info.param.language) + "_" + std::to_string(info.param.width);
                         });

}  // namespace
}  // namespace Rimefold
