// Draws the daily reward, shop and themes popups and the game in every skin as
// players see them, at both phone sizes and in three languages, and saves the
// frames as PNG in <build>/screenshots/coin for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "testing/drawn_frame.h"
#include "coin_loop_fixture.h"
#include "screens/daily_reward_popup.h"
#include "screens/reward_popup.h"
#include "screens/theme_card.h"
#include "screens/themes_popup.h"
#include "ui/segmented_control.h"
#include "config/session_state_json.h"
#include "core/session_state.h"

namespace Rimefold {
namespace {

// Each test runs once per Shot, a window size with a language. It seeds a player record through
// OpenDrawn, taps its way from the home screen to a popup or a board, runs long enough for the
// movement to settle and calls Save. The record has to be seeded before the scene is built,
// because the screens read it on opening. The pictures are not compared with stored ones: a test
// fails only when a tap misses, a file is not written, the frame counts as undrawn or something
// was logged above Info.
struct Shot {
    int width;
    int height;
    const char* language;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing parameter as "540x960
// en" instead of raw bytes, so it has to stay in the namespace of Shot.
void PrintTo(const Shot& shot, std::ostream* out) { *out << shot.width << "x" << shot.height << " " << shot.language; }

class CoinLoopScreenshotTest : public CoinLoopTest, public ::testing::WithParamInterface<Shot> {
protected:
    // Seed first sets the language to English, so the shot's language is put in from the callback.
    // The test's own change runs last and could override it.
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
        // This step makes the frame that is saved, so the picture is one frame later than the
        // state the test ran to.
        Step();
        std::filesystem::create_directories(RIMEFOLD_SHOTS_DIR);
        // Size and language are part of the name, as in shop_en_540x960.png, so that the parameter
        // runs do not overwrite each other's files.
        const std::string file = std::string(RIMEFOLD_SHOTS_DIR) + "/" + name + "_" + GetParam().language + "_" +
                                 std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + ".png";
        ASSERT_TRUE(app_->Backend().SavePng(file)) << file;
        EXPECT_EQ(UndrawnFrame(app_->Backend()), "") << file;
        // The message is evaluated only on failure, so front() is not reached while the list is
        // empty.
        EXPECT_TRUE(problems_.empty()) << problems_.front();
    }
};

// Day 4 waits, days 1 to 3 are ticked.
void SeedMidLadder(PlayerData& d) {
    // A claim made yesterday keeps the row unbroken; with an older day the ladder would start
    // again at day 1.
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

TEST_P(CoinLoopScreenshotTest, DailyRewardAfterAMissedDay) {
    OpenDrawn(1250, [](PlayerData& d) {
        // Three days without a claim break the row, so the four claimed days no longer count and
        // day 1 is offered with its note.
        d.dailyDay = CoinLoopTest::FirstDay - 3;
        d.dailyRow = 4;
    });
    ASSERT_TRUE(Tap(Home()->dailyButton));
    Run(1.0f);
    Save("daily_missed");
}

TEST_P(CoinLoopScreenshotTest, RewardPopupAndItsSparkles) {
    OpenDrawn(1250, SeedMidLadder);
    ASSERT_TRUE(Tap(Home()->dailyButton));
    Run(0.5f);
    ASSERT_TRUE(Tap(Popup<DailyRewardPopup>()->claimButton));
    Run(1.2f);
    Save("reward");
    ASSERT_TRUE(Tap(Popup<RewardPopup>()->claimButton));
    // Four frames are about 0.07 seconds, short enough to catch the sparkles while they are still
    // on screen.
    Step(4);
    Save("reward_sparkles");
}

void OwnMoss(PlayerData& d) {
    d.ownedSkins = {"frost", "moss"};
    d.skin = "moss";
}

TEST_P(CoinLoopScreenshotTest, ThemesOnTheSkinTab) {
    OpenDrawn(1250, OwnMoss);
    ASSERT_TRUE(Tap(Home()->themesButton));
    Run(1.0f);
    Save("themes_skins");
}

TEST_P(CoinLoopScreenshotTest, ThemesOnTheBackdropTab) {
    OpenDrawn(1250, OwnMoss);
    ASSERT_TRUE(Tap(Home()->themesButton));
    Run(0.5f);
    ASSERT_TRUE(Tap(Popup<ThemesPopup>()->tabs->options[ThemesPopup::BackdropsTab]));
    Run(0.5f);
    Save("themes_backdrops");
}

TEST_P(CoinLoopScreenshotTest, ThemeBoughtWithItsUndo) {
    OpenDrawn(1250, OwnMoss);
    ASSERT_TRUE(Tap(Home()->themesButton));
    Run(0.5f);
    ASSERT_TRUE(Tap(Popup<ThemesPopup>()->cards[1]->actionButton));
    Run(0.6f);
    Save("theme_bought");
}

TEST_P(CoinLoopScreenshotTest, ShopWithFreeCoinsLeft) {
    OpenDrawn(1250, [](PlayerData& d) {
        d.freeCoinsDay = CoinLoopTest::FirstDay;
        d.freeCoinsUsed = 2;
    });
    ASSERT_TRUE(Tap(Home()->shopButton));
    Run(1.0f);
    Save("shop");
}

TEST_P(CoinLoopScreenshotTest, ShopWithTheAllowanceUsedUp) {
    OpenDrawn(1250, [this](PlayerData& d) {
        d.freeCoinsDay = CoinLoopTest::FirstDay;
        // The count comes from the configuration, so the allowance stays used up if the shipped
        // number changes.
        d.freeCoinsUsed = config_.freeCoinsAdsPerDay;
    });
    ASSERT_TRUE(Tap(Home()->shopButton));
    Run(1.0f);
    Save("shop_used_up");
}

// A Classic game in mid-play, as the record keeps it: every tone on the board, three pieces in the tray.
std::string GameInProgress() {
    Core::SessionState s;
    // The literals join into one string of 64 characters, eight rows of eight, where a dot is an
    // empty cell and 0 to 5 are tones. Each row has a gap, and the empty top row leaves one in
    // each column, so no line is complete.
    s.layout =
        "........"
        "..0....."
        ".11...5."
        "222..455"
        "3333.44."
        "0123450."
        "........"
        "54321..3";
    s.score = 4210;
    s.rng = "987654321";
    s.tray = {Core::PieceState{"duo-0", 4}, Core::PieceState{"ell-0", 1}, Core::PieceState{"tee-0", 3}};
    return SessionStateToJson(s);
}

TEST_P(CoinLoopScreenshotTest, TheGameInEverySkin) {
    for (const char* skin : {"frost", "ember", "moss", "aurora"}) {
        SCOPED_TRACE(skin);
        // Each skin gets a backdrop of its own, so four frames show all four backdrops; aurora
        // takes the last branch.
        const std::string backdrop = std::string(skin) == "frost"   ? "glacier"
                                     : std::string(skin) == "ember" ? "fjord"
                                     : std::string(skin) == "moss"  ? "tundra"
                                                                    : "polar_night";
        OpenDrawn(1250, [&](PlayerData& d) {
            d.ownedSkins = {"frost", "ember", "moss", "aurora"};
            d.ownedBackdrops = {"glacier", "fjord", "tundra", "polar_night"};
            d.skin = skin;
            d.backdrop = backdrop;
            d.savedClassic = GameInProgress();
        });
        ASSERT_TRUE(Tap(Home()->classicButton));
        Run(1.0f);
        Save(std::string("game_") + skin);
        // The program must be closed before the next pass seeds the same data folder and builds
        // the scene anew.
        harness_.Close();
    }
}

TEST_P(CoinLoopScreenshotTest, TheGameWithColourBlindMarks) {
    OpenDrawn(1250, [&](PlayerData& d) {
        d.colorBlindMarks = true;
        d.savedClassic = GameInProgress();
    });
    ASSERT_TRUE(Tap(Home()->classicButton));
    Run(1.0f);
    Save("game_marks");
}

// Four chosen pairs, not each size in each language: Russian is drawn only small and German only
// large. The names, such as ru_540, must be unique and may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Phones, CoinLoopScreenshotTest,
                         ::testing::Values(Shot{540, 960, "en"}, Shot{1080, 1920, "en"}, Shot{540, 960, "ru"},
                                           Shot{1080, 1920, "de"}),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                             return std::string(info.param.language) + "_" + std::to_string(info.param.width);
                         });

}  // namespace
}  // namespace Rimefold
