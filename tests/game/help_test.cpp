/*
 * Drives the how-to-play popup through taps and timed runs of the scene and checks what a player
 * would see. The fixture opens the popup from the home screen, pages forward and lets a page's
 * demo play; the tests then read the pages, labels and demo board. Popup, home screen and demo are
 * looked up through the scene on each use, so Open() has to come before the helpers. Config
 * changes are made before Open(), and a test that changes the language puts English back at its
 * end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/session_state_json.h"
#include "core/board.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "game_fixture.h"
#include "loc/localized_text.h"
#include "screens/how_to_play_popup.h"
#include "screens/pause_popup.h"
#include "screens/settings_popup.h"
#include "views/help_demo.h"

namespace Rimefold {
namespace {

class HelpTest : public GameSceneTest {
protected:
    HowToPlayPopup* Help() { return scene_.ui->Get<HowToPlayPopup>(); }
    HomeScreen* Home() { return scene_.ui->Screen<HomeScreen>(); }

    // A failed ASSERT in a void helper returns from the helper, not from the test that called it.
    // The 0.4 s run gives the popup time to open before IsOpen() is read.
    void OpenFromHome() {
        ASSERT_TRUE(TapButton(Home()->helpButton));
        Run(0.4f);
        ASSERT_TRUE(Help()->IsOpen());
    }
    // The showing page's demo, or null on a page without a board.
    HelpDemo* Demo() {
        // Takes the first page whose root is active, so the result belongs to the page showing
        // now. Turning the page makes an earlier result stale, which is why the tests call Demo()
        // again instead of keeping the pointer.
        for (const HowToPlayPopup::Page& page : Help()->pages) {
            if (page.root->ActiveSelf()) return page.root->GetComponentInChildren<HelpDemo>();
        }
        return nullptr;
    }
    void GoToPage(int index) {
        // Pages forward alone: an index at or before the current page taps nothing, as with
        // GoToPage(0) right after opening. The index must stay below PageCount(), because next on
        // the last page closes the popup instead of moving on.
        while (Help()->CurrentPage() < index) {
            ASSERT_TRUE(TapButton(Help()->nextButton));
            Run(0.3f);
        }
    }
    // Runs the demo until it has played `moves` moves and let them settle.
    void PlayDemo(int moves) {
        // The count is the total since the demo began, not a number to add: PlayDemo(2) after
        // PlayDemo(1) waits for one more move. The cap of 600 steps keeps a stalled demo from
        // hanging the test, and the ASSERT then reports the count reached. The page showing must
        // have a demo, since Demo() is dereferenced at once.
        for (int i = 0; i < 600 && Demo()->MovesDone() < moves; ++i) Step();
        ASSERT_EQ(Demo()->MovesDone(), moves);
        Run(0.6f);
    }
    const LocalizedText* BoosterLine() {
        for (const HowToPlayPopup::Page& page : Help()->pages) {
            // Searches pages whether they are shown or not and accepts either wording, so a caller
            // can find the line on a hidden page and then check its key. A page without a Text
            // node, or without a LocalizedText on it, is passed over.
            const Node* text = page.content->Find("Text");
            auto* loc = text != nullptr ? text->GetComponent<LocalizedText>() : nullptr;
            if (loc != nullptr && (loc->Key() == "help_boosters" || loc->Key() == "help_boosters_some")) return loc;
        }
        return nullptr;
    }
};

TEST_F(HelpTest, OpensFromHomeAndAboveTheSettingsWhichStayOpenBehindIt) {
    Open();
    OpenFromHome();
    Help()->Close();
    Run(0.4f);

    ASSERT_TRUE(TapButton(Home()->settingsButton));
    Run(0.4f);
    auto* settings = scene_.ui->Get<SettingsPopup>();
    ASSERT_TRUE(TapButton(settings->howToButton));
    Run(0.4f);
    ASSERT_TRUE(Help()->IsOpen());
    // The back of the stack is the popup on top; the back key below closes that one and leaves the
    // settings open.
    EXPECT_EQ(scene_.ui->OpenStack().back(), Help()) << "drawn above the settings";
    app_->Back();
    Run(0.4f);
    EXPECT_FALSE(Help()->IsOpen());
    EXPECT_TRUE(settings->IsOpen());
}

TEST_F(HelpTest, NextAndBackTurnThePagesAndTheLastNextCloses) {
    Open();
    OpenFromHome();
    const int pages = Help()->PageCount();
    ASSERT_EQ(pages, 9);
    EXPECT_FALSE(Help()->backButton->GetNode()->ActiveSelf()) << "nothing to go back to on the first page";
    // Pages count from 0, so the last of the 9 is index 8. Going back to index 7 must also turn
    // the button's wording from done to next again.
    GoToPage(pages - 1);
    EXPECT_EQ(Help()->nextLabel->text, Loc::Get("done"));
    ASSERT_TRUE(TapButton(Help()->backButton));
    Run(0.3f);
    EXPECT_EQ(Help()->CurrentPage(), pages - 2);
    EXPECT_EQ(Help()->nextLabel->text, Loc::Get("next"));
    GoToPage(pages - 1);
    ASSERT_TRUE(TapButton(Help()->nextButton));
    Run(0.4f);
    EXPECT_FALSE(Help()->IsOpen());

    OpenFromHome();
    EXPECT_EQ(Help()->CurrentPage(), 0) << "every opening starts at the first page";
}

TEST_F(HelpTest, BoosterHelpFollowsTheEnabledBoosters) {
    struct Case {
        bool turn, pick, refresh;
        const char* key;  // null: the booster page is gone
        int pages;
    };
    // All three boosters on give the full line, one or two on give the line for some, and none
    // drops the page, which takes the count from 9 to 8.
    const Case cases[] = {{true, true, true, "help_boosters", 9},
                          {false, true, true, "help_boosters_some", 9},
                          {false, false, true, "help_boosters_some", 9},
                          {false, false, false, nullptr, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key != nullptr ? c.key : "none");
        // Set before Open() so that the scene starts with these switches; Close() at the end of
        // the loop lets the next case open afresh.
        config_.turn.enabled = c.turn;
        config_.pick.enabled = c.pick;
        config_.refresh.enabled = c.refresh;
        Open();
        OpenFromHome();
        EXPECT_EQ(Help()->PageCount(), c.pages);
        const LocalizedText* line = BoosterLine();
        // Required even when no booster is on: the page is then hidden, not removed, so its line
        // is still found and its parent can be checked.
        ASSERT_NE(line, nullptr);
        if (c.key != nullptr) {
            EXPECT_EQ(line->Key(), c.key);
            EXPECT_TRUE(line->GetNode()->Parent()->ActiveSelf());
        } else {
            EXPECT_FALSE(line->GetNode()->Parent()->ActiveSelf()) << "the line's parent is hidden";
        }
        // Same order as boosterPictures. Each picture follows its own switch, so the second case
        // hides picture 0 and shows 1 and 2.
        const bool on[] = {c.turn, c.pick, c.refresh};
        for (size_t b = 0; b < 3; ++b) EXPECT_EQ(Help()->boosterPictures[b]->ActiveSelf(), on[b]) << "booster " << b;
        int dots = 0;
        // A bool adds 0 or 1, so this counts the visible dots and not the size of the list.
        for (const Image* dot : Help()->dots) dots += dot->GetNode()->ActiveSelf();
        EXPECT_EQ(dots, c.pages);
        // Turning through every page never shows one whose content is hidden.
        for (int page = 0; page < c.pages; ++page) {
            GoToPage(page);
            for (const HowToPlayPopup::Page& p : Help()->pages) {
                // The showing page is known by its root, while the check is on its content: a
                // disabled booster page still in the turning order would appear here as an active
                // root with hidden content.
                if (p.root->ActiveSelf()) {
                    EXPECT_TRUE(p.content->ActiveSelf()) << "page " << page;
                }
            }
        }
        Close();
    }
}

TEST_F(HelpTest, DemosPlayByTheGamesRules) {
    Open();
    OpenFromHome();
    // The clear page: one upright duo finishes the bottom row and a column at once.
    GoToPage(1);
    PlayDemo(1);
    const Core::Board& clear = Demo()->Board();
    // The two masks joined cover the 15 cells the move should clear, so a zero result means none
    // of them is still filled.
    EXPECT_EQ(clear.Filled & (Core::Board::RowMask[7] | Core::Board::ColMask[4]), 0u);
    // The gem page: the three gems of the bottom row go, and its goal chip counts them off.
    GoToPage(3);
    EXPECT_EQ(Demo()->goalCount->text, "3");
    EXPECT_FALSE(Demo()->goalTick->ActiveSelf());
    PlayDemo(1);
    EXPECT_EQ(Demo()->GoalLeft(), 0);
    EXPECT_EQ(Demo()->goalCount->text, "0");
    EXPECT_TRUE(Demo()->goalTick->ActiveSelf());
    // The ice page: the first clear breaks the ice and cracks the thick ice, the second breaks it.
    GoToPage(4);
    PlayDemo(1);
    // Cells are indexed row * 8 + column, so this is cell 60 and the next check is cell 57, both
    // in the bottom row. The values are layers left: one cell goes down to 1, the other to 0,
    // which leaves a goal count of 1.
    EXPECT_EQ(Demo()->Board().Ice[7 * 8 + 4], 1) << "thick ice lost a layer";
    EXPECT_EQ(Demo()->Board().Ice[7 * 8 + 1], 0);
    EXPECT_EQ(Demo()->goalCount->text, "1");
    PlayDemo(2);
    EXPECT_EQ(Demo()->Board().IceLeft(), 0);
    EXPECT_EQ(Demo()->goalCount->text, "0");
    // The last page: the big piece finds no room, nothing changes and the badge says so.
    GoToPage(8);
    // Copied as a string, since the board itself is live and would end up compared with itself.
    const std::string before = Demo()->Board().ToLayout();
    // The refused attempt counts in MovesDone() too; otherwise this wait would run out and fail.
    PlayDemo(1);
    EXPECT_EQ(Demo()->Board().ToLayout(), before);
    ASSERT_NE(Demo()->badge, nullptr);
    EXPECT_TRUE(Demo()->badge->ActiveSelf());
    EXPECT_EQ(Demo()->badgeText->text, Loc::Get("no_room"));
}

TEST_F(HelpTest, ALanguageChangeRedrawsTheHelpLines) {
    Open();
    OpenFromHome();
    // The pointer is kept across both language changes, so the same label must be rewritten in
    // place while the page stays open.
    const Label* line = Help()->pages[0].content->Find("Text")->GetComponent<Label>();
    Loc::SetLanguage("tr", true);
    EXPECT_EQ(line->text, Loc::Get("help_drag"));
    Loc::SetLanguage("en", true);
    EXPECT_EQ(line->text, Loc::Get("help_drag"));
    // A demo's badge, worded when its page opened, speaks a language chosen later.
    GoToPage(8);
    const std::string english = Loc::Get("no_room");
    Loc::SetLanguage("tr", true);
    PlayDemo(1);
    EXPECT_EQ(Demo()->badgeText->text, Loc::Get("no_room"));
    // Loc::Get follows the current language, so the equality above needs this second check to show
    // that the wording really differs from the English.
    EXPECT_NE(Demo()->badgeText->text, english);
    // The language is set through Loc and not on an object of this test, so English is put back
    // before the test ends.
    Loc::SetLanguage("en", true);
}

TEST_F(HelpTest, HelpFromThePauseLeavesTheLevelExactlyAsItWas) {
    config_.levels.levels.resize(1);
    // 56 empty cells and a bottom row with its gap at column 4 make up the 64 cells. With 20 moves
    // and a target of 100000, the single move below does not finish the level, so the pause has a
    // running game to keep.
    config_.levels.levels[0].layout = std::string(56, '.') + "0123.456";
    config_.levels.levels[0].moves = 20;
    config_.levels.levels[0].targetScore = 100000;
    Open();
    game_->PlayLevel(1);
    Run(1.0f);
    ASSERT_EQ(scene_.ui->Current(), game_);
    // One move first, so there is something to lose.
    for (int cell = 0; cell < 64; ++cell) {
        if (!Session().CanPlace(0, cell / 8, cell % 8)) continue;
        DragPiece(0, cell / 8, cell % 8);
        break;
    }
    // The score label counts up after a drop; waiting it out keeps the text saved below from
    // changing by itself later.
    Run(1.5f);
    const std::string state = SessionStateToJson(Session().ToState());
    const std::string score = game_->scoreLabel->text;
    std::vector<bool> slots;
    slots.reserve(3);
    for (int s = 0; s < 3; ++s) slots.push_back(game_->tray->PieceAt(s)->Piece().has_value());

    ASSERT_TRUE(TapButton(game_->pauseButton));
    Run(0.4f);
    auto* pause = scene_.ui->Get<PausePopup>();
    ASSERT_TRUE(pause->IsOpen());
    ASSERT_TRUE(TapButton(pause->helpButton));
    Run(0.4f);
    ASSERT_TRUE(Help()->IsOpen());
    GoToPage(2);
    PlayDemo(2);  // the chain demo plays its moves on its own board, not on the game's
    ASSERT_TRUE(TapButton(Help()->closeButton));
    Run(0.4f);
    EXPECT_FALSE(Help()->IsOpen());
    ASSERT_TRUE(pause->IsOpen()) << "closing the help goes back to the pause";
    ASSERT_TRUE(TapButton(pause->resumeButton));
    Run(0.4f);

    EXPECT_FALSE(scene_.ui->AnyPopupOpen());
    EXPECT_EQ(scene_.ui->Current(), game_);
    EXPECT_EQ(SessionStateToJson(Session().ToState()), state);
    EXPECT_EQ(game_->scoreLabel->text, score);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(game_->tray->PieceAt(s)->Piece().has_value(), slots[static_cast<size_t>(s)]);
    EXPECT_FALSE(game_->Finished());
    // And it still plays.
    const int32_t moves = Session().MovesLeft();
    // A successful drop ends the test through the return, so FAIL is reached when none of the 3 x
    // 64 pairs of slot and cell can be played. Trying each slot matters because the earlier move
    // took the piece from slot 0.
    for (int slot = 0; slot < 3; ++slot) {
        for (int cell = 0; cell < 64; ++cell) {
            if (!Session().CanPlace(slot, cell / 8, cell % 8)) continue;
            DragPiece(slot, cell / 8, cell % 8);
            Run(1.0f);
            EXPECT_EQ(Session().MovesLeft(), moves - 1);
            return;
        }
    }
    FAIL() << "no piece fits";
}

}  // namespace
}  // namespace Rimefold
