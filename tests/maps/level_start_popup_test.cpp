/*
 * Checks the popup that introduces a level, first on its own and then on the way from a won level
 * to the next. The first fixture opens a pack of 30 levels, the first four with special goals, and
 * calls Show() with level numbers directly. The second wins level 1 and presses the main button of
 * the result popup to arrive at the start popup for level 2. Both change the level pack before
 * Open(), which hands it to the game.
 */
#include <gtest/gtest.h>

#include "core/board.h"

#include <array>
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/label.h"
#include "loc/loc.h"
#include "maps_fixture.h"
#include "screens/level_start_popup.h"
#include "screens/navigator.h"
#include "screens/result_popup.h"
#include "views/mini_board_view.h"

namespace Rimefold {
namespace {

// Ice, thick ice and gem blocks in the top row; everything else empty.
constexpr const char* IcyLayout =
    "iiIa.b.."
    "........"
    "........"
    "........"
    "........"
    "........"
    "........"
    "........";

class LevelStartPopupTest : public MapsTest {
protected:
    void SetUp() override {
        std::vector<Core::LevelDef> levels = PlainLevels(30);
        // Levels count from 1, so index 0 is level 1. The fresh LevelDef also drops the target
        // score of 100 that PlainLevels() sets.
        levels[0] = Core::LevelDef{};  // no goal at all, no move limit
        levels[1].targetScore = 1500;
        levels[1].moves = 25;
        levels[2].targetScore = 0;
        levels[2].layout = IcyLayout;
        // A zero count hides its goal row: the first and third gems are asked for, the second is
        // not.
        levels[2].gems = {4, 0, 2};
        levels[2].breakIce = true;
        levels[2].moves = 30;
        // The score goal of 100 stays, so level 4 shows the score row alone.
        levels[3].layout = IcyLayout;  // ice on the board, but breaking it is no goal
        levels[3].breakIce = false;
        config_.levels.levels = levels;
        Open();
        popup_ = ui_->Get<LevelStartPopup>();
    }

    // The words of the shown goal rows, "-" for a hidden one.
    std::array<std::string, 5> Goals() const {
        std::array<std::string, 5> out;
        for (size_t i = 0; i < out.size(); ++i) {
            out[i] = popup_->goalRows[i]->ActiveSelf() ? popup_->goalCounts[i]->text : "-";
        }
        return out;
    }

    // A node's height on screen.
    static float Tall(const Node* node) {
        // Both corners are converted, so the height comes in the same screen units as CenterOf()
        // and can be compared with distances between centres.
        const Rect r = node->LocalRect();
        return node->LocalToScreen(r.Max()).y - node->LocalToScreen(r.Min()).y;
    }

    LevelStartPopup* popup_ = nullptr;
};

TEST_F(LevelStartPopupTest, GoalRowsAndMovesFollowTheLevel) {
    struct Case {
        int level;
        std::array<std::string, 5> goals;  // gems 1, 2, 3, ice, score
        int moves;                         // 0: no moves row
    };
    const std::string collect4 = Loc::Format("goal_collect", 4);
    const std::string collect2 = Loc::Format("goal_collect", 2);
    // The ice count comes from loading the layout into a real board, so the expected text follows
    // the game's own way of counting.
    Core::Board third;
    third.Load(GameConfig::I().Level(3)->layout);
    const std::string ice = Loc::Format("goal_ice_n", third.IceLeft());
    const Case cases[] = {
        {1, {"-", "-", "-", "-", "-"}, 0},
        {2, {"-", "-", "-", "-", "Score 1,500"}, 25},
        {3, {collect4, "-", collect2, ice, "-"}, 30},
        {4, {"-", "-", "-", "-", "Score 100"}, 0},
    };
    // The expected texts above come from Loc too; these lines pin the actual English words, with
    // the singular for a count of 1.
    EXPECT_EQ(collect4, "Collect 4 gems");
    EXPECT_EQ(ice, "Break all " + std::to_string(third.IceLeft()) + " ice blocks");
    EXPECT_EQ(Loc::Format("goal_ice_n", 1), "Break 1 ice block");
    EXPECT_EQ(Loc::Format("goal_collect", 1), "Collect 1 gem");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        popup_->Show(c.level);
        Run(0.4f);
        ASSERT_TRUE(popup_->IsOpen());
        EXPECT_EQ(popup_->titleLabel->text, Loc::Format("level_n", c.level));
        EXPECT_EQ(Goals(), c.goals);
        EXPECT_EQ(popup_->movesRow->ActiveSelf(), c.moves > 0);
        if (c.moves > 0) {
            EXPECT_EQ(popup_->movesLabel->text, Loc::Format("moves_n", c.moves));
        }
        popup_->Close();
        Run(0.4f);
    }
}

// The shown rows stack in order under the miniature with no hole where a goal
// is missing, and the play button follows the last of them closely.
TEST_F(LevelStartPopupTest, RowsStackWithoutGapsAndThePanelClosesAroundThem) {
    // Level 1 is left out because it shows no row to measure.
    for (int level : {2, 3, 4}) {
        SCOPED_TRACE(level);
        popup_->Show(level);
        Run(0.6f);
        std::vector<const Node*> shown;
        for (const Node* row : popup_->goalRows) {
            if (row->ActiveSelf()) shown.push_back(row);
        }
        if (popup_->movesRow->ActiveSelf()) shown.push_back(popup_->movesRow);
        ASSERT_FALSE(shown.empty());
        for (size_t i = 1; i < shown.size(); ++i) {
            // Screen y grows upwards, so the upper centre minus the lower one is positive. For
            // rows 40 high the distance must lie between 40 and 52.
            const float gap = HeadlessApp::CenterOf(*shown[i - 1]).y - HeadlessApp::CenterOf(*shown[i]).y;
            EXPECT_GT(gap, Tall(shown[i]));         // below the one before, apart
            EXPECT_LT(gap, Tall(shown[i]) * 1.3f);  // and no hole
        }
        const Node* play = popup_->playButton->GetNode();
        const float lastBottom = HeadlessApp::CenterOf(*shown.back()).y - Tall(shown.back()) / 2;
        const float playTop = HeadlessApp::CenterOf(*play).y + Tall(play) / 2;
        EXPECT_GT(lastBottom - playTop, 0.0f);
        // The limit is 5 percent of the screen height, 48 pixels on the default 960.
        EXPECT_LT(lastBottom - playTop, 0.05f * static_cast<float>(app_->Backend().Metrics().height));
        popup_->Close();
        Run(0.4f);
    }
}

TEST_F(LevelStartPopupTest, ThePreviewShowsTheStartingLayout) {
    popup_->Show(3);
    Run(0.4f);
    ASSERT_NE(popup_->preview, nullptr);
    ASSERT_TRUE(popup_->preview->Built());
    // Cells are numbered row by row, eight to a row. The top row "iiIa.b.." fills 0 to 3 and 5; 4
    // and 6 are gaps in it, 8 starts the second row and 63 is the last cell.
    for (int cell : {0, 1, 2, 3, 5}) EXPECT_TRUE(popup_->preview->BlockAt(cell)->GetNode()->ActiveSelf()) << cell;
    for (int cell : {4, 6, 8, 63}) EXPECT_FALSE(popup_->preview->BlockAt(cell)->GetNode()->ActiveSelf()) << cell;
}

TEST_F(LevelStartPopupTest, EveryTenthLevelIsTaggedHard) {
    for (const auto& [level, hard] : {std::pair{10, true}, {20, true}, {30, true}, {15, false}, {1, false}}) {
        SCOPED_TRACE(level);
        // No frames run before the check, so Show() itself has to set the tag, also when it
        // follows an earlier Show() without a close.
        popup_->Show(level);
        EXPECT_EQ(popup_->hardTag->ActiveSelf(), hard);
    }
}

TEST_F(LevelStartPopupTest, AnUnknownLevelOpensNothing) {
    // With 30 levels in the pack, 0 and 31 lie just outside the valid range.
    for (int level : {0, 31, -4}) {
        popup_->Show(level);
        EXPECT_FALSE(popup_->IsOpen()) << level;
    }
    EXPECT_FALSE(ui_->AnyPopupOpen());
}

TEST_F(LevelStartPopupTest, PlayStartsTheShownLevelOnce) {
    popup_->Show(2);
    Run(0.4f);
    Tap(popup_->playButton->GetNode());
    // The second tap comes before any Run(), and the outcome must be that of a single tap: popup
    // closed, level 2 in play.
    Tap(popup_->playButton->GetNode());
    Run(0.6f);
    EXPECT_FALSE(popup_->IsOpen());
    EXPECT_EQ(ui_->Current(), game_);
    ASSERT_NE(game_->Session(), nullptr);
    EXPECT_EQ(game_->Session()->LevelNumber(), 2);
}

}  // namespace
}  // namespace Rimefold

namespace Rimefold {
namespace {

// Level 1 is won by any first piece; level 2 waits behind it.
class NextLevelTest : public MapsTest {
protected:
    void SetUp() override {
        std::vector<Core::LevelDef> levels = PlainLevels(3);
        levels[0].targetScore = 1;
        config_.levels.levels = levels;
        Open();
        scene_.nav->playLevel(1);
        Run(0.8f);
        // Calls the drop handler directly instead of dragging a piece. A target of 1 is reached at
        // once, and three seconds leave time for the result popup to open.
        game_->OnDropped(0, 0, 0);
        Run(3.0f);
        ASSERT_TRUE(game_->Finished());
        result_ = ui_->Get<ResultPopup>();
        ASSERT_TRUE(result_->IsOpen());
        Tap(result_->mainButton->GetNode());
        Run(0.4f);
        popup_ = ui_->Get<LevelStartPopup>();
        ASSERT_TRUE(popup_->IsOpen());
        ASSERT_EQ(popup_->level, 2);
    }

    ResultPopup* result_ = nullptr;
    LevelStartPopup* popup_ = nullptr;
};

TEST_F(NextLevelTest, DecliningTheNextLevelLeadsToTheMap) {
    Back();
    Run(0.6f);
    EXPECT_EQ(ui_->Current(), map_);
    EXPECT_EQ(map_->chapter, 0);
}

TEST_F(NextLevelTest, PlayingItStaysInTheGame) {
    Tap(popup_->playButton->GetNode());
    Run(0.6f);
    // The game was the current screen before the tap as well, so the proof of a new start is that
    // it is no longer finished and its session is level 2.
    EXPECT_EQ(ui_->Current(), game_);
    EXPECT_FALSE(game_->Finished());
    EXPECT_EQ(game_->Session()->LevelNumber(), 2);
}

}  // namespace
}  // namespace Rimefold
