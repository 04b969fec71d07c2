/*
 * Checks where the game screen puts its parts. One group feeds Layout() fixed sizes and compares
 * the resulting numbers; the others open the real screen and compare rectangles or positions after
 * it has run. Rectangles are brought into screen space first, so nodes with different parents can
 * be compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/button.h"
#include "engine/label.h"
#include "game_fixture.h"
#include "views/goal_panel.h"

namespace Rimefold {
namespace {

struct LayoutCase {
    const char* name;
    Vec2 safe;
    // Expected width and height of the square board frame. The two fields below are the anchored y
    // of the board and of the tray, negative downwards.
    float side;
    float boardY;
    float trayY;
};

class LayoutTest : public GameSceneTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, BoardTrayAndBarShareTheSafeArea) {
    const LayoutCase& c = GetParam();
    Open();
    // A safe area of exact size, and the three bands at the heights of the example.
    Node* area = scene_.canvas->AddChild("TestSafeArea");
    area->SetSizeDelta(c.safe);
    game_->safeArea = area;
    game_->hud->SetSizeDelta({0, 200});
    game_->boosterBar->SetSizeDelta({1000, 150});
    game_->trayArea->SetSizeDelta({1040, 300});
    // Called by hand, with no frame run afterwards, so the checks read exactly what this one call
    // made of the sizes above.
    game_->Layout();
    // The side is the safe width less 36, held between 520 and 1040.
    EXPECT_FLOAT_EQ(game_->boardFrame->Size().x, c.side);
    EXPECT_FLOAT_EQ(game_->boardFrame->Size().y, c.side);
    // The expected heights fit a split of the spare height, which is 1084 less the side. The board
    // lies 370 plus 30% of the spare down, and the tray one side plus 35% of the spare below that.
    // For Narrow the spare is 520: 370 + 156 = 526, then 526 + 564 + 182 = 1272.
    EXPECT_NEAR(game_->boardFrame->AnchoredPosition().y, c.boardY, 0.01f);
    EXPECT_NEAR(game_->trayArea->AnchoredPosition().y, c.trayY, 0.01f);
    EXPECT_FLOAT_EQ(game_->boosterBar->AnchoredPosition().y, 16.0f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LayoutTest,
                         ::testing::Values(
                             // avail 1084: side 1044 clamped to 1040, spare 44
                             LayoutCase{"FullHd", {1080, 1920}, 1040, -383.2f, -1438.6f},
                             // side 600 - 36 = 564, spare 520
                             LayoutCase{"Narrow", {600, 1920}, 564, -526.0f, -1272.0f},
                             // 500 - 36 = 464 is raised to the least board of 520
                             LayoutCase{"TooNarrow", {500, 1920}, 520, -539.2f, -1256.6f}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// A node's rectangle on screen (y up), from its turned and scaled corners.
Rect OnScreen(const Node* node) {
    const Rect local = node->LocalRect();
    const Vec2 a = node->LocalToScreen(local.Min());
    const Vec2 b = node->LocalToScreen(local.Max());
    // The smaller coordinate and the absolute size keep the rectangle valid when a flip or half
    // turn swaps the two corners.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}
bool Overlap(const Rect& a, const Rect& b) {
    // The comparisons are strict, so rectangles that merely share an edge do not overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class TopBarTest : public GameSceneTest {};

// Classic gives the band under the top bar to a large score and puts its best
// score in the bar; a level keeps its score in the bar and the band for its goals.
TEST_F(TopBarTest, ClassicScoreFillsTheBandALevelLeavesItToTheGoals) {
    Open();
    // Set before the game is resumed and well above its score of 2460, so the best label cannot
    // show the current score by accident.
    Data().bestScore = 48210;
    ResumeClassic(SavedClassic(std::string(64, '.'), {"dot-0", "dot-0", "dot-0"}, 2460));
    Run(0.5f);
    const Node* score = game_->scoreLabel->GetNode();
    const Rect hud = OnScreen(game_->hud);
    const Rect board = OnScreen(game_->boardFrame);
    const Rect classic = OnScreen(score);
    ASSERT_TRUE(game_->bestRow->ActiveInHierarchy());
    EXPECT_EQ(game_->bestLabel->text, Loc::Number(48210));
    EXPECT_GE(classic.y, board.y + board.height) << "the score reaches into the board";
    // One unit of slack allows for rounding where the score touches the bar.
    EXPECT_LE(classic.y + classic.height, hud.y + 1.0f) << "the score is not in the band";
    EXPECT_FALSE(Overlap(classic, OnScreen(game_->bestRow)));
    EXPECT_FALSE(Overlap(OnScreen(game_->bestRow), OnScreen(game_->pauseButton->GetNode())));
    EXPECT_GT(game_->scoreLabel->fontSize, 140.0f);

    game_->PlayLevel(1);
    Run(0.6f);
    // The same score node is measured again, as it moves between the band and the bar when the
    // mode changes.
    const Rect level = OnScreen(score);
    EXPECT_FALSE(game_->bestRow->ActiveInHierarchy());
    EXPECT_GE(level.y, hud.y - 1.0f) << "a level's score leaves the top bar";
    EXPECT_FALSE(Overlap(level, OnScreen(game_->goals->GetNode())));
    EXPECT_LT(game_->scoreLabel->fontSize, game_->classicScore.fontSize);
}

class BoosterBarTest : public GameSceneTest {};

TEST_F(BoosterBarTest, DisabledBoosterIsHiddenAndTheOthersCentre) {
    // Has to come before Open, which installs the configuration and builds the scene.
    config_.pick.enabled = false;
    Open();
    ResumeClassic(SavedClassic(std::string(64, '.'), {"dot-0", "dot-0", "dot-0"}));
    Node* turn = game_->boosterButtons[0]->GetNode();
    Node* pick = game_->boosterButtons[1]->GetNode();
    Node* refresh = game_->boosterButtons[2]->GetNode();
    EXPECT_FALSE(pick->ActiveSelf());
    EXPECT_TRUE(turn->ActiveSelf());
    // Opposite positions 250 apart put the two buttons at -125 and 125, leaving no gap for the
    // hidden one between them.
    EXPECT_FLOAT_EQ(turn->AnchoredPosition().x, -refresh->AnchoredPosition().x);
    EXPECT_FLOAT_EQ(refresh->AnchoredPosition().x - turn->AnchoredPosition().x, 250.0f);
}

}  // namespace
}  // namespace Rimefold
