/*
 * Drives the home screen through a built interface scene: the loading bar before it, its captions
 * and buttons, and the popups that greet a returning player. A test first changes the player's
 * data and saves it, then builds the app, so that loading goes through the real save. It then taps
 * nodes and steps frames, and reads the labels or the current screen. Start brings the app to the
 * home screen, while Build leaves it at loading, for tests that watch the loading screen or
 * replace navigator hooks first. Tests that loop over cases destroy the app after each one, so
 * that the next case loads its own save.
 */
#include <gtest/gtest.h>

#include "config/backdrop.h"
#include "data/wallet.h"
#include "engine/button.h"
#include "engine/group.h"
#include "engine/image.h"
#include "engine/label.h"
#include "loc/loc.h"
#include "screens/home_screen.h"
#include "screens/loading_screen.h"
#include "screens/navigator.h"
#include "screens/reward_popup.h"
#include "interface_test_scene.h"
#include "ui/confirm_popup.h"
#include "ui/themes.h"
#include "ui/toast.h"

namespace Rimefold {
namespace {

class HomeScreenTest : public InterfaceTest {
protected:
    Label* Caption() const { return Home()->classicLabel; }
    Toast* TheToast() const { return ui_->toast; }
};

TEST_F(HomeScreenTest, LoadingBarFillsInAboutSeventyTwoFramesThenHomeFollows) {
    Build();
    Step();
    auto* loading = dynamic_cast<LoadingScreen*>(ui_->Current());
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(loading->barFill, nullptr);
    EXPECT_EQ(loading->versionLabel->text.rfind('v', 0), 0u);
    EXPECT_GT(loading->versionLabel->text.size(), 1u);

    // Starts at one because a frame was already stepped to reach the loading screen.
    int framesToFull = 1;
    float last = loading->barFill->fillAmount;
    // The limit of 200 frames ends the test if the bar never fills.
    while (loading->barFill->fillAmount < 1.0f && framesToFull < 200) {
        Step();
        ++framesToFull;
        EXPECT_GE(loading->barFill->fillAmount, last) << "the bar never runs backwards";
        last = loading->barFill->fillAmount;
    }
    EXPECT_NEAR(framesToFull, 72, 2);
    EXPECT_EQ(ui_->Current(), loading) << "the full bar shows for a frame";
    int framesAfterFull = 0;
    // Ten frames at most, so a home screen that never comes fails the checks below instead of
    // hanging.
    while (ui_->Current() != Home() && framesAfterFull < 10) {
        Step();
        ++framesAfterFull;
    }
    EXPECT_EQ(ui_->Current(), Home());
    EXPECT_LE(framesAfterFull, 3) << "home follows the full bar at once";
}

TEST_F(HomeScreenTest, LoadingTextsTakeTheInkOfTheChosenBackdrop) {
    const std::vector<Backdrop>& backdrops = GameConfig::I().backdrops;
    ASSERT_GE(backdrops.size(), 2u);
    // With equal inks the checks below would pass even if the text never changed colour.
    ASSERT_NE(backdrops[0].ink, backdrops[1].ink);
    Data().ownedBackdrops = {backdrops[0].id, backdrops[1].id};
    Data().backdrop = backdrops[0].id;
    SaveRecord();
    Build();
    Step();
    // The label is looked up once and kept, so the second check shows that the same label is
    // recoloured.
    const Label* caption =
        scene_.canvas->FindInDescendants("LoadingScreen")->Find("Caption/Text")->GetComponent<Label>();
    const auto colourOf = [](const Backdrop& b) { return Color{b.ink.r, b.ink.g, b.ink.b, b.ink.a}; };
    EXPECT_EQ(caption->color, colourOf(backdrops[0]));

    Data().backdrop = backdrops[1].id;
    // No frame is stepped after this, so the colour has to change during the notification itself.
    Themes::NotifyChanged();
    EXPECT_EQ(caption->color, colourOf(backdrops[1]));
}

TEST_F(HomeScreenTest, ClassicCaptionSaysContinueOnlyWithASavedGame) {
    struct Case {
        const char* saved;
        const char* key;
    };
    // The saved text only has to be there for the caption to change: an empty one gives "classic".
    for (const Case c : {Case{"", "classic"}, Case{"{\"mode\":0}", "continue"}}) {
        SCOPED_TRACE(c.key);
        Data().savedClassic = c.saved;
        SaveRecord();
        Start();
        EXPECT_EQ(Caption()->text, Loc::Get(c.key));
        app_.reset();
    }
    // Guards the loop above: if both texts were the same, it would prove nothing.
    EXPECT_NE(Loc::Get("classic"), Loc::Get("continue"));
}

TEST_F(HomeScreenTest, LeavingAClassicGameInProgressTurnsTheButtonIntoContinue) {
    Start();
    ASSERT_EQ(Caption()->text, Loc::Get("classic"));
    Tap(Home()->classicButton->GetNode());
    Run(1.0f);
    ASSERT_NE(ui_->Current(), Home()) << "the game screen took over";
    // Starting the game is enough to leave a saved one, and the caption depends on it.
    ASSERT_FALSE(Data().savedClassic.empty());
    ui_->Show<HomeScreen>();
    EXPECT_EQ(Caption()->text, Loc::Get("continue"));
}

TEST_F(HomeScreenTest, LevelsCaptionNamesTheNextLevelButNeverPastTheLast) {
    const int count = GameConfig::I().LevelCount();
    ASSERT_GE(count, 2);
    struct Case {
        int won;
        int shown;
    };
    // With no wins the next level is 1, and with all but one won it is the last. With all won the
    // caption stays at count instead of count + 1.
    for (const Case c : {Case{0, 1}, Case{count - 1, count}, Case{count, count}}) {
        SCOPED_TRACE(c.won);
        // The number of star entries is the number of levels won.
        Data().stars.assign(static_cast<size_t>(c.won), 3);
        SaveRecord();
        Start();
        EXPECT_EQ(Home()->levelsLabel->text, Loc::Format("level_n", c.shown));
        app_.reset();
    }
}

TEST_F(HomeScreenTest, WithoutLevelsTheCaptionNamesLevelOne) {
    // An empty configuration has no levels, while the save still claims four won. The caption must
    // fall back to level 1, not 0 or 5.
    GameConfig::Use(GameConfig{});
    Data().stars.assign(4, 2);
    SaveRecord();
    Start();
    EXPECT_EQ(Home()->levelsLabel->text, Loc::Format("level_n", 1));
    EXPECT_EQ(Home()->bestLabel->text, Loc::Number(0));
}

TEST_F(HomeScreenTest, EveryReturnHomePlaysTheMenuMusic) {
    Start();
    EXPECT_EQ(scene_.audio->wantedMusic, &menuMusic_);
    // Switches to other music first, or the second check would pass without OnShow doing anything.
    AudioManager::PlayGameMusic();
    Home()->OnShow();
    EXPECT_EQ(scene_.audio->wantedMusic, &menuMusic_);
}

TEST_F(HomeScreenTest, DoorsThatDoNotExistYetStayShut) {
    Start();
    // As if only the game screen existed.
    Navigator& nav = *scene_.nav;
    // An empty hook means that the screen behind it does not exist.
    nav.showLevels = nav.openSettings = nav.openShop = nav.openThemes = nav.openDaily = nav.openHelp = {};
    Home()->Refresh();
    // The levels button is disabled, while the other buttons checked here are hidden.
    EXPECT_FALSE(Home()->levelsButton->interactable);
    EXPECT_FALSE(Shown(Home()->settingsButton->GetNode()));
    EXPECT_FALSE(Shown(Home()->shopButton->GetNode()));
    EXPECT_FALSE(Shown(Home()->dailyButton->GetNode()));

    int levelsShown = 0;
    scene_.nav->showLevels = [&] { ++levelsShown; };
    // Buttons look at the hooks only on a refresh, so it is needed after each change to them.
    Home()->Refresh();
    ASSERT_TRUE(Home()->levelsButton->interactable);
    Tap(Home()->levelsButton->GetNode());
    EXPECT_EQ(levelsShown, 1);
}

TEST_F(HomeScreenTest, LanguageChangeRedrawsTheCaptionsAtOnce) {
    Data().bestScore = 1234567;
    SaveRecord();
    Start();
    // Copied as strings, since the labels themselves change with the language.
    const std::string english = Caption()->text;
    const std::string englishBest = Home()->bestLabel->text;
    Loc::SetLanguage("de", true);
    EXPECT_NE(Caption()->text, english);
    EXPECT_EQ(Caption()->text, Loc::Get("classic"));
    EXPECT_EQ(Home()->levelsLabel->text, Loc::Format("level_n", 1));
    EXPECT_EQ(Home()->bestLabel->text, Loc::Number(1234567));
    EXPECT_NE(Home()->bestLabel->text, englishBest) << "German groups digits with dots";
}

TEST_F(HomeScreenTest, EveryRoundButtonIsNamedUnderItsIconInTheCurrentLanguage) {
    Start();
    HomeScreen* home = Home();
    // Listed from left to right as they stand on the screen, which the neighbour check below
    // depends on.
    const std::pair<Button*, const char*> row[] = {{home->shopButton, "shop"},        {home->themesButton, "themes"},
                                                   {home->dailyButton, "home_daily"}, {home->statsButton, "home_stats"},
                                                   {home->pasteButton, "home_code"},  {home->helpButton, "home_help"}};
    for (const std::string language : {"en", "ru"}) {
        Loc::SetLanguage(language, true);
        // Far to the left of any label, so the first caption in each language has no neighbour to
        // clear.
        float right = -1e9f;
        for (const auto& [button, key] : row) {
            const Node* caption = button->GetNode()->Find("Caption");
            ASSERT_NE(caption, nullptr) << key;
            EXPECT_EQ(caption->GetComponentInChildren<Label>()->text, Loc::Get(key)) << language;
            const Node* icon = button->GetNode();
            // Both are turned into screen coordinates, where y grows upwards, so a caption below
            // its icon has the smaller y.
            const Vec2 iconLow = icon->LocalToScreen(icon->LocalRect().Min());
            const Vec2 labelLow = caption->LocalToScreen(caption->LocalRect().Min());
            const Vec2 labelHigh = caption->LocalToScreen(caption->LocalRect().Max());
            EXPECT_LE(labelHigh.y, iconLow.y) << key << " sits under its icon";
            EXPECT_GE(labelLow.y, 0.0f) << key << " stays on the screen";
            // Side by side, never over a neighbour.
            EXPECT_GE(labelLow.x, right - 0.5f) << key;
            // The next caption must start no further left than this edge, give or take half a
            // unit.
            right = labelHigh.x;
        }
    }
}

TEST_F(HomeScreenTest, PendingCoinsOutrankTheSaveNoticeWhichWaitsForTheNextReturn) {
    Data().pendingCoins = 120;
    // Here true damages the save so that it can be restored; false, used further down, leaves one
    // that is rejected.
    DamageSave(true);
    Start();
    ASSERT_TRUE(ui_->IsOpen<RewardPopup>());
    EXPECT_EQ(Popup<RewardPopup>()->titleLabel->text, Loc::Get("welcome_back"));
    EXPECT_EQ(Popup<RewardPopup>()->coinsLabel->text, "+" + Loc::Number(120));

    // Read after the start, so the sum shows that pending coins are paid by the claim and not by
    // loading.
    const int64_t before = Wallet::Coins();
    Tap(Popup<RewardPopup>()->claimButton->GetNode());
    // Gives the popup time to close, since only one greeting is shown at a time.
    Run(0.6f);
    EXPECT_FALSE(ui_->IsOpen<RewardPopup>());
    EXPECT_EQ(Wallet::Coins(), before + 120);

    // The notice was held back by the reward, not dropped, so showing home again must bring it up.
    Home()->OnShow();
    Run(0.6f);
    ASSERT_TRUE(ui_->IsOpen<ConfirmPopup>());
    EXPECT_EQ(Popup<ConfirmPopup>()->titleLabel->text, Loc::Get("save_restored"));
}

TEST_F(HomeScreenTest, ARestoredSaveSaysOnceWhenItWasSavedAndWhatItHolds) {
    Data().coins = 381;
    DamageSave(true);
    Start();
    ASSERT_TRUE(SaveManager::RestoredOnLoad());
    ASSERT_TRUE(ui_->IsOpen<ConfirmPopup>());
    auto* notice = Popup<ConfirmPopup>();
    EXPECT_EQ(notice->titleLabel->text, Loc::Get("save_restored"));
    EXPECT_EQ(notice->messageLabel->text,
              Loc::Format("save_restored_message", Loc::Get("save_restored_minutes"), Loc::Number(381), 1));
    Tap(notice->okButton->GetNode());
    Run(0.6f);
    // No other popup may follow the notice once it is closed.
    EXPECT_FALSE(ui_->AnyPopupOpen());

    Home()->OnShow();
    Run(0.6f);
    EXPECT_FALSE(ui_->AnyPopupOpen()) << "once per run";
}

TEST_F(HomeScreenTest, ResetSaveAsksOnceAndAnyCloseButOkWritesToSupport) {
    struct Case {
        const char* how;
        bool expectMail;
    };
    for (const Case c : {Case{"ok", false}, Case{"support", true}, Case{"back", true}, Case{"backdrop", true}}) {
        SCOPED_TRACE(c.how);
        // This flag is static and outlives the app, so without the reset only the first case would
        // see the notice.
        HomeScreen::noticeShown = false;
        DamageSave(false);
        Start();
        ASSERT_TRUE(SaveManager::RejectedOnLoad());
        auto* confirm = Popup<ConfirmPopup>();
        ASSERT_TRUE(ui_->IsOpen<ConfirmPopup>());
        EXPECT_EQ(confirm->titleLabel->text, Loc::Get("save_reset_title"));
        EXPECT_EQ(confirm->okLabel->text, Loc::Get("ok"));
        EXPECT_EQ(confirm->cancelLabel->text, Loc::Get("support"));
        // Nothing is thrown away here: OK is the prominent button.
        EXPECT_EQ(confirm->CurrentTone(), ConfirmPopup::Tone::Plain);
        EXPECT_EQ(confirm->okFace->sprite, confirm->prominentArt);
        // Cancel leads to support and gets the plain look, so the two faces must not be swapped.
        EXPECT_EQ(confirm->cancelFace->sprite, confirm->plainArt);

        const std::string how = c.how;
        if (how == "ok") Tap(confirm->okButton->GetNode());
        if (how == "support") Tap(confirm->cancelButton->GetNode());
        if (how == "back") Back();
        // The top corner: the bottom one is the banner's.
        if (how == "backdrop") app_->Tap(Vec2{20, 940});
        Run(0.5f);
        EXPECT_FALSE(ui_->IsOpen<ConfirmPopup>());
        // Back and a tap outside count as the support answer, so three of the four cases open one
        // link and OK opens none.
        ASSERT_EQ(OpenedUrls().size(), c.expectMail ? 1u : 0u);
        if (c.expectMail) {
            // This is the URL-encoded form of " - save reset", the part that tells support what
            // the mail is about.
            EXPECT_NE(OpenedUrls()[0].find("%20-%20save%20reset"), std::string::npos) << OpenedUrls()[0];
        }

        Home()->OnShow();
        EXPECT_FALSE(ui_->IsOpen<ConfirmPopup>()) << "once per run";
        app_.reset();
    }
}

TEST_F(HomeScreenTest, DailyRewardGreetsOnlyAPlayerWhoHasFinishedAGame) {
    struct Case {
        int classicGames;
        int levelsWon;
        bool opens;
    };
    for (const Case c : {Case{0, 0, false}, Case{1, 0, true}, Case{0, 1, true}}) {
        // Gives each case its own number in the failure message: 0, 10 and 1.
        SCOPED_TRACE(c.classicGames * 10 + c.levelsWon);
        Data().classicGames = c.classicGames;
        Data().levelsWon = c.levelsWon;
        SaveRecord();
        // Start would already show home, too late to replace the hooks that its greeting uses.
        Build();
        int opened = 0;
        scene_.nav->dailyAvailable = [] { return true; };
        scene_.nav->openDaily = [&] { ++opened; };
        RunUntil([this] { return ui_->Current() == Home(); }, 3.0f);
        // The badge is expected in all three cases, also for the new player for whom the reward
        // does not open by itself.
        EXPECT_TRUE(Shown(Home()->dailyBadge)) << "the badge shows whenever a reward waits";
        EXPECT_EQ(opened, c.opens ? 1 : 0);
        app_.reset();
    }
}

TEST_F(HomeScreenTest, ClassicButtonResumesOrStartsThroughTheGameScreen) {
    Start();
    std::vector<bool> asked;
    // Replacing the hook records the request without starting a game.
    scene_.nav->playClassic = [&](bool resume) { asked.push_back(resume); };
    Tap(Home()->classicButton->GetNode());
    // Home asks to resume even though this test saves no game, which leaves the choice between
    // resuming and starting to the game screen.
    EXPECT_EQ(asked, std::vector<bool>{true});
}

}  // namespace
}  // namespace Rimefold
