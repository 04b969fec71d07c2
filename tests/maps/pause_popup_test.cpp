/*
 * Plays level 2 in a running game, opens the pause popup over it and follows each way out: resume,
 * restart, home and help, plus the sound and music switches. The fixture remembers the session
 * pointer and the board layout right after the level starts, and the tests compare against them to
 * tell whether the same game goes on or a new one began. Every tap or back key is followed by Run,
 * which gives the popups and screens time to change before anything is checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "audio/audio_manager.h"
#include "engine/button.h"
#include "engine/label.h"
#include "loc/loc.h"
#include "maps_fixture.h"
#include "screens/navigator.h"
#include "screens/pause_popup.h"
#include "ui/confirm_popup.h"
#include "ui/toggle_switch.h"

namespace Rimefold {
namespace {

class PausePopupTest : public MapsTest {
protected:
    // Two levels are won, then level 2 is played. The snapshot is taken only after the game screen
    // is current, because the session belongs to that screen.
    void SetUp() override {
        SeedPlayer(2);
        Open();
        scene_.nav->playLevel(2);
        Run(0.8f);
        ASSERT_EQ(ui_->Current(), game_);
        session_ = game_->Session();
        layout_ = session_->Board().ToLayout();
        pause_ = ui_->Get<PausePopup>();
        confirm_ = ui_->Get<ConfirmPopup>();
    }

    // An ASSERT in a helper returns only from the helper, so a test goes on after a failed opening
    // and reports further failures.
    void OpenPause() {
        ASSERT_TRUE(Tap(game_->pauseButton->GetNode()));
        Run(0.4f);
        ASSERT_TRUE(pause_->IsOpen());
    }

    // The pointer shows that no new session was made, and the layout shows that the board inside
    // it did not change. No popup may be left over the game either.
    void ExpectSameGame() {
        EXPECT_EQ(ui_->Current(), game_);
        EXPECT_EQ(game_->Session(), session_);
        EXPECT_EQ(game_->Session()->Board().ToLayout(), layout_);
        EXPECT_FALSE(ui_->AnyPopupOpen());
    }

    const Core::Session* session_ = nullptr;
    std::string layout_;
    PausePopup* pause_ = nullptr;
    ConfirmPopup* confirm_ = nullptr;
};

TEST_F(PausePopupTest, ThePauseButtonAndTheBackKeyOpenItAndResumeContinues) {
    OpenPause();
    Tap(pause_->resumeButton->GetNode());
    Run(0.4f);
    ExpectSameGame();

    // The back key works both ways: the first press opens the popup and the second closes it.
    Back();
    Run(0.4f);
    EXPECT_TRUE(pause_->IsOpen());
    Back();
    Run(0.4f);
    ExpectSameGame();
}

TEST_F(PausePopupTest, RestartAsksFirstAndCancelLeavesTheGameAsItWas) {
    OpenPause();
    Tap(pause_->restartButton->GetNode());
    Run(0.4f);
    // The question replaces the pause popup, so cancelling leads straight to the game and not back
    // to the pause.
    EXPECT_FALSE(pause_->IsOpen());
    ASSERT_TRUE(confirm_->IsOpen());
    EXPECT_EQ(confirm_->titleLabel->text, Loc::Get("restart_title"));
    EXPECT_EQ(confirm_->messageLabel->text, Loc::Get("restart_message"));
    EXPECT_EQ(confirm_->okLabel->text, Loc::Get("restart"));
    EXPECT_EQ(confirm_->cancelLabel->text, Loc::Get("cancel"));
    Tap(confirm_->cancelButton->GetNode());
    Run(0.4f);
    ExpectSameGame();
}

TEST_F(PausePopupTest, RestartConfirmedStartsTheLevelAgain) {
    OpenPause();
    Tap(pause_->restartButton->GetNode());
    Run(0.4f);
    Tap(confirm_->okButton->GetNode());
    Run(0.6f);
    EXPECT_EQ(ui_->Current(), game_);
    ASSERT_NE(game_->Session(), nullptr);
    EXPECT_NE(game_->Session(), session_);
    EXPECT_EQ(game_->Session()->LevelNumber(), 2);
    EXPECT_FALSE(ui_->AnyPopupOpen());
}

TEST_F(PausePopupTest, HomeLeavesALevelForTheMap) {
    OpenPause();
    Tap(pause_->homeButton->GetNode());
    Run(0.6f);
    EXPECT_FALSE(pause_->IsOpen());
    EXPECT_EQ(ui_->Current(), map_);
}

TEST_F(PausePopupTest, SwitchesShowTheSettingsAndSaveThemAtOnce) {
    // Opposite values are set before the popup opens, so swapped or stale switches would show.
    Data().sound = false;
    Data().music = true;
    OpenPause();
    ASSERT_TRUE(MusicAudible());
    EXPECT_FALSE(pause_->soundToggle->IsOn());
    EXPECT_TRUE(pause_->musicToggle->IsOn());

    // A fresh PrefsStore reads the folder itself, so this compares what is on disk, not the values
    // held in memory.
    const std::string before = PrefsStore(folder_).GetString(SaveManager::Key);
    Tap(pause_->musicToggle->GetNode());
    Tap(pause_->soundToggle->GetNode());
    Run(0.3f);
    EXPECT_FALSE(Data().music);
    EXPECT_TRUE(Data().sound);
    // The setting is checked first and the sound only after this further half second, which leaves
    // the music time to fall silent.
    Run(0.5f);
    EXPECT_FALSE(MusicAudible());
    EXPECT_TRUE(pause_->IsOpen());

    // Saved on the spot, and still so after a restart of the game.
    EXPECT_NE(PrefsStore(folder_).GetString(SaveManager::Key), before);
    Close();
    Open();
    EXPECT_FALSE(Data().music);
    EXPECT_TRUE(Data().sound);
    EXPECT_FALSE(MusicAudible());
}

TEST_F(PausePopupTest, HelpIsOfferedOnlyOnceThereIsHelpToOpen) {
    // An empty function stands for having no help, and the popup hides the button when it opens
    // with one.
    scene_.nav->openHelp = {};
    OpenPause();
    EXPECT_FALSE(pause_->helpButton->GetNode()->ActiveSelf());
    Tap(pause_->resumeButton->GetNode());
    Run(0.4f);

    int opened = 0;
    scene_.nav->openHelp = [&opened] { ++opened; };
    OpenPause();
    ASSERT_TRUE(Tap(pause_->helpButton->GetNode()));
    EXPECT_EQ(opened, 1);
    // The handler refers to the local counter, so it is removed before the counter goes out of
    // scope.
    scene_.nav->openHelp = {};
}

}  // namespace
}  // namespace Rimefold
