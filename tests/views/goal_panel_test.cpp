/*
 * Wires a goal panel and a mini board by hand on a headless canvas, feeds them real game state and
 * reads their nodes, labels and images back. In the panel tests a level becomes a session, the
 * session is bound to the panel, and later changes reach the widgets only through an explicit
 * Refresh. Animated values are sampled by advancing the app's clock between refresh and check. The
 * mini board needs no session: it draws a board loaded straight from a layout string.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backends/headless/headless_app.h"
#include "config/game_config.h"
#include "core/level_def.h"
#include "core/session.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "ui/tween_runner.h"
#include "views/goal_panel.h"
#include "views/mini_board_view.h"
#include "views_fixture.h"

namespace Rimefold {
namespace {

// Returns the label rather than the new node, so callers that need the node go through GetNode().
Label* AddText(Node* parent, const char* name) { return parent->AddChild(name)->AddComponent<Label>(); }

class GoalPanelTest : public ::testing::Test {
protected:
    GoalPanelTest() {
        canvas = app.GetScene().CreateCanvas("UI");
        Node* root = canvas->AddChild("Goals");
        panel = root->AddComponent<GoalPanel>();
        for (int i = 0; i < 4; ++i) {
            GoalPanel::Chip& chip = panel->chips[static_cast<size_t>(i)];
            chip.root = root->AddChild("Chip" + std::to_string(i));
            // The chips stand 100 units apart so that their icons have different world positions;
            // with all of them in one place the ChipWorld checks could not tell one chip from
            // another.
            chip.root->SetAnchoredPosition({100.0f * static_cast<float>(i), 0.0f});
            chip.icon = chip.root->AddChild("Icon")->AddComponent<Image>();
            chip.count = AddText(chip.root, "Count");
            chip.done = chip.root->AddChild("Done");
        }
        panel->scoreGoal = root->AddChild("Score");
        panel->scoreTarget = AddText(panel->scoreGoal, "Target");
        panel->scoreBar = panel->scoreGoal->AddChild("Bar")->AddComponent<Image>();
        panel->movesBox = root->AddChild("Moves");
        panel->movesLabel = AddText(panel->movesBox, "Count");
    }
    // The destructor body runs before the members are destroyed, so the tweens are shut down while
    // the app and its nodes still exist.
    ~GoalPanelTest() override { TweenRunner::Shutdown(); }

    // The panel receives a raw pointer while the fixture keeps ownership, so the session outlives
    // this call and the test can go on playing it. The function returns void because ASSERT_NE
    // requires that.
    void Bind(const Core::LevelDef& level) {
        session = Core::Session::NewLevel(1, level, nullptr, 99);
        ASSERT_NE(session, nullptr);
        panel->Bind(session.get());
    }
    static bool Shown(const Node* n) { return n->ActiveSelf(); }

    HeadlessApp app{1080, 1920};
    Node* canvas = nullptr;
    GoalPanel* panel = nullptr;
    std::unique_ptr<Core::Session> session;
};

TEST_F(GoalPanelTest, ALevelShowsItsScoreGemAndIceGoals) {
    Core::LevelDef level;
    level.layout = "iI.a" + std::string(60, '.');
    level.targetScore = 1500;
    // The zero in the middle hides chip 1 and the others keep their places, so the third gem still
    // uses chip 2.
    level.gems = {4, 0, 2};
    level.breakIce = true;
    level.moves = 12;
    Bind(level);

    EXPECT_TRUE(Shown(panel->GetNode()));
    EXPECT_TRUE(Shown(panel->chips[0].root));
    EXPECT_FALSE(Shown(panel->chips[1].root));
    EXPECT_TRUE(Shown(panel->chips[2].root));
    EXPECT_TRUE(Shown(panel->chips[3].root));
    EXPECT_EQ(panel->chips[0].count->text, "4");
    EXPECT_EQ(panel->chips[2].count->text, "2");
    EXPECT_EQ(panel->chips[3].count->text, "2");
    EXPECT_FALSE(Shown(panel->chips[0].done));
    EXPECT_TRUE(Shown(panel->scoreGoal));
    EXPECT_EQ(panel->scoreTarget->text, "1,500");
    EXPECT_FLOAT_EQ(panel->scoreBar->fillAmount, 0.0f);
    EXPECT_TRUE(Shown(panel->movesBox));
    EXPECT_EQ(panel->movesLabel->text, "12");
    EXPECT_EQ(panel->movesLabel->color, (Color{1.0f, 1.0f, 1.0f, 1.0f}));
    // Gem numbers start at 1 here, so 3 leads to chips[2]. The number 9 leads to the last chip,
    // the one for ice.
    EXPECT_EQ(panel->ChipWorld(3), panel->chips[2].icon->GetNode()->WorldPosition());
    EXPECT_EQ(panel->ChipWorld(9), panel->chips[3].icon->GetNode()->WorldPosition());
}

TEST_F(GoalPanelTest, OnlyTheMovesBoxForABareLevelAndNothingInClassic) {
    Core::LevelDef level;
    level.moves = 5;
    level.layout = "i" + std::string(63, '.');  // ice on the board, but breaking it is no goal
    Bind(level);
    for (const auto& chip : panel->chips) EXPECT_FALSE(Shown(chip.root));
    EXPECT_FALSE(Shown(panel->scoreGoal));
    EXPECT_TRUE(Shown(panel->movesBox));

    // A session restored from a state has no level behind it, and the panel then hides its whole
    // node, moves box included.
    auto classic = SessionWith(std::string(64, '.'), {"dot-0", "", ""});
    panel->Bind(classic.get());
    EXPECT_FALSE(Shown(panel->GetNode()));
    panel->Bind(nullptr);
    EXPECT_FALSE(Shown(panel->GetNode()));
}

TEST_F(GoalPanelTest, MovesTurnRedBelowFourAndPunchOnlyBetweenTwoCountedRefreshes) {
    struct Case {
        int moves;
        bool red;
    };
    const Color red{0.93f, 0.3f, 0.45f, 1.0f};
    // The cases sit on both sides of the limit: 4 stays white, 3 is the first red count. The last
    // one leaves a level with a single move bound for the steps after the loop.
    for (const Case c : {Case{4, false}, Case{3, true}, Case{1, true}}) {
        Core::LevelDef level;
        level.moves = c.moves;
        level.targetScore = 1000;  // a level without goals is won before its first move
        Bind(level);
        EXPECT_EQ(panel->movesLabel->color == red, c.red) << c.moves;
    }

    // Bind refreshes without animation, and the next refresh with the same count does not punch.
    Node* label = panel->movesLabel->GetNode();
    panel->Refresh(true);
    app.Step();
    EXPECT_FLOAT_EQ(label->LocalScale().x, 1.0f);
    // A drop uses a move: the label pops.
    ASSERT_TRUE(session->Place(0, 0, 0) || session->Place(1, 0, 0) || session->Place(2, 0, 0));
    // The || above stops at the first piece that can be placed, so one move is spent and the count
    // changes from 1 to 0.
    panel->Refresh(true);
    // After 0.08 s the punch is still under way; the further 0.4 s below lets it settle back to
    // normal size.
    app.RunFor(0.08f);
    EXPECT_GT(label->LocalScale().x, 1.01f);
    app.RunFor(0.4f);
    EXPECT_NEAR(label->LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(GoalPanelTest, AChipThatIsDoneShowsItsTickInsteadOfTheCount) {
    struct Case {
        bool used;
        int left;
        bool root, count, tick;
    };
    const Case cases[] = {
        {true, 3, true, true, false},
        {true, 0, true, false, true},
        {true, -1, true, false, true},
        {false, 2, false, false, false},
    };
    for (const Case& c : cases) {
        GoalPanel::Chip& chip = panel->chips[0];
        // Puts the chip into the opposite of its finished look before each case, so that the
        // result comes from SetChip and not from the case before.
        chip.count->GetNode()->SetActive(true);
        chip.done->SetActive(false);
        GoalPanel::SetChip(chip, c.used, c.left);
        EXPECT_EQ(Shown(chip.root), c.root) << c.left;
        // An unused chip is judged by its root alone, so the count and tick values in its row are
        // not read.
        if (!c.used) continue;
        EXPECT_EQ(Shown(chip.count->GetNode()), c.count) << c.left;
        EXPECT_EQ(Shown(chip.done), c.tick) << c.left;
        // The text is written even when the tick hides it, so a finished chip holds "0" or "-1".
        EXPECT_EQ(chip.count->text, std::to_string(c.left));
    }
}

TEST_F(GoalPanelTest, TheScoreBarFillsTowardTheTarget) {
    Core::LevelDef level;
    level.targetScore = 10;
    level.moves = 20;
    Bind(level);
    ASSERT_TRUE(session->Place(0, 0, 0) || session->Place(1, 0, 0) || session->Place(2, 0, 0));
    // With a score of zero the target fill would also be zero, and the check that the bar is still
    // short of it could not hold.
    ASSERT_GT(session->Score(), 0);
    // The fill is the share of the target, capped at full: 4 points of 10 give 0.4, 25 points give
    // 1.
    const float f = std::min(1.0f, static_cast<float>(session->Score()) / 10.0f);
    panel->Refresh(true);
    app.Step();
    EXPECT_LT(panel->scoreBar->fillAmount, f);
    app.RunFor(0.4f);
    EXPECT_FLOAT_EQ(panel->scoreBar->fillAmount, f);
}

TEST_F(GoalPanelTest, TheMiniBoardShowsOneOverlayPerCell) {
    GameConfig config;
    config.skins = {TestSkin()};
    GameConfig::Use(config);
    Node* root = canvas->AddChild("Mini");
    Node* grid = root->AddChild("Grid");
    // 320 units over 8 columns make cells of 40.
    grid->SetSizeDelta({320.0f, 320.0f});
    MiniBoardView* mini = root->AddComponent<MiniBoardView>();
    mini->grid = grid;
    mini->gemSprites = {TestSprite("g1"), TestSprite("g2"), TestSprite("g3")};
    mini->iceSprite = TestSprite("ice");
    mini->thickIceSprite = TestSprite("thick");

    Core::Board b;
    b.Load("a.iIc" + std::string(59, '.'));
    b.Gem[2] = 2;  // a gem under ice stays hidden
    mini->Render(b);
    ASSERT_TRUE(mini->Built());
    // Three nodes for each of the 64 cells.
    EXPECT_EQ(grid->ChildCount(), 192u);
    // Cell 9 is row 1, column 1: x = (1 - 3.5) * 40 = -100 and y = (3.5 - 1) * 40 = 100, with y
    // pointing up.
    EXPECT_EQ(mini->BlockAt(9)->GetNode()->AnchoredPosition(), (Vec2{-100.0f, 100.0f}));
    EXPECT_FLOAT_EQ(mini->BlockAt(9)->GetNode()->Size().x, 40.0f);
    EXPECT_EQ(mini->CoverAt(0)->sprite, mini->gemSprites[0]);
    EXPECT_FALSE(mini->CoverAt(1)->GetNode()->ActiveSelf());
    EXPECT_FALSE(mini->BlockAt(1)->GetNode()->ActiveSelf());
    EXPECT_EQ(mini->CoverAt(2)->sprite, mini->iceSprite);
    EXPECT_EQ(mini->CoverAt(3)->sprite, mini->thickIceSprite);
    EXPECT_EQ(mini->CoverAt(4)->sprite, mini->gemSprites[2]);
    // An iced cell shows its block as well as the ice cover on top.
    EXPECT_TRUE(mini->BlockAt(3)->GetNode()->ActiveSelf());
    // The config is shared beyond this test, so a default one replaces the test skin.
    GameConfig::Use(GameConfig{});
}

}  // namespace
}  // namespace Rimefold
