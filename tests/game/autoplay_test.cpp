#include <gtest/gtest.h>

#include "game/autoplay.h"
#include "game_fixture.h"
#include "views/ad_placeholder_view.h"
#include "ui/confirm_popup.h"

namespace Rimefold {
namespace {

class AutoplayTest : public GameSceneTest {
protected:
    Autoplay* StartBot() {
        auto* bot = app_->GetScene().CreateRoot("Autoplay")->AddComponent<Autoplay>();
        HeadlessBackend* backend = &app_->Backend();
        // The lambda holds a plain pointer to the backend, so the bot must not send anything after
        // the app is gone.
        bot->send = [backend](const InputEvent& e) { backend->Queue(e); };
        bot->ui = scene_.ui;
        bot->game = game_;
        bot->classicButton = scene_.ui->Screen<HomeScreen>()->classicButton->GetNode();
        bot->ads = scene_.adPlaceholder;
        return bot;
    }
};

TEST_F(AutoplayTest, BotPlaysClassicGamesThroughTheInterfaceAndStartsAgain) {
    Open();
    Autoplay* bot = StartBot();
    Run(5.0f);
    ASSERT_EQ(scene_.ui->Current(), game_);
    ASSERT_NE(game_->Session(), nullptr);
    EXPECT_GT(Session().Moves(), 3);  // every move came from a drag through the tray
    // A game ends in a few hundred moves; play until the second one has begun.
    for (int i = 0; i < 600 && Data().classicGames < 1; ++i) Run(1.0f);
    ASSERT_GE(Data().classicGames, 1);
    // The extra seconds carry the bot from the lost game's result into the next game, whose moves
    // are counted below.
    Run(6.0f);
    EXPECT_EQ(scene_.ui->Current(), game_);
    EXPECT_GT(Session().Moves(), 0);
    EXPECT_GT(bot->Gestures(), 20);
    EXPECT_TRUE(Problems().empty()) << Problems().front();
}

TEST_F(AutoplayTest, AnInterstitialBetweenGamesIsClosedAndPlayGoesOn) {
    Open();
    Data().finishedGames = 2;  // the next finished game meets an interstitial
    Data().gamesSinceInterstitial = 1;
    Data().coins = 0;          // so the second chance is given up
    Data().boosters = {0, 0, 0};
    std::string stuck;
    for (int r = 0; r < 8; ++r) stuck += r % 2 == 0 ? "1.1.1.1." : ".1.1.1.1";
    Data().savedClassic = SavedClassic(stuck, {"cube-0", "cube-0", "cube-0"});
    StartBot();
    // Kept only to be compared with the current session. It must not be followed, since the lost
    // session may be gone once a new game starts.
    const Core::Session* lost = nullptr;  // the game that met the interstitial
    // Runs for 720 steps at most. It ends early once an ad has been seen, the session is a
    // different one and that session has at least one move.
    for (int i = 0; i < 12 * 60 && !(lost != nullptr && game_->Session() != lost && Session().Moves() > 0); ++i) {
        Step();
        if (lost == nullptr && scene_.adPlaceholder->Showing()) lost = game_->Session();
    }
    EXPECT_NE(lost, nullptr);
    EXPECT_FALSE(scene_.adPlaceholder->Showing());
    EXPECT_EQ(Data().finishedGames, 3);
    EXPECT_EQ(scene_.ui->Current(), game_);
    EXPECT_GT(Session().Moves(), 0) << "a new game is being played";
}

TEST_F(AutoplayTest, ANoticeThatTheSaveWasResetIsAnsweredAndPlayGoesOn) {
    HomeScreen::noticeShown = false;  // shown once a run: this test is a run of its own
    {
        PrefsStore damaged(folder_);
        damaged.SetString(SaveManager::Key, "not a save.at all");
        damaged.Flush();
    }
    Open();
    ASSERT_TRUE(SaveManager::RejectedOnLoad());
    ASSERT_FALSE(scene_.ui->OpenStack().empty());
    ASSERT_NE(dynamic_cast<ConfirmPopup*>(scene_.ui->OpenStack().back()), nullptr);
    StartBot();
    Run(8.0f);
    EXPECT_EQ(scene_.ui->Current(), game_);
    ASSERT_NE(game_->Session(), nullptr);
    EXPECT_GT(Session().Moves(), 0);
    EXPECT_TRUE(app_->Backend().OpenedUrls().empty()) << "OK was tapped, not the answer that writes to support";
}

}  // namespace
}  // namespace Rimefold
