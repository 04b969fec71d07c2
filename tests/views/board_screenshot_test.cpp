// Draws the board scene as players see it (the glacier backdrop, the goal
// panel of a level, a board with every tone, gems and both ices, a clear in
// mid-shatter with its particles, a dragged piece with its ghost and glow, and
// the tray) at both phone sizes, and saves the frames as PNG in
// <build>/screenshots/views for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "backends/headless/headless_app.h"
#include "config/backdrop.h"
#include "config/game_config.h"
#include "core/board.h"
#include "core/level_def.h"
#include "core/session.h"
#include "core/session_state.h"
#include "core/shapes.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "loc/loc.h"
#include "loc/table_source.h"
#include "scene/board_view_scene.h"
#include "scene/goal_panel_scene.h"
#include "scene/mini_board_view_scene.h"
#include "scene/tray_view_scene.h"
#include "scene/ui_burst_scene.h"
#include "ui/art_sprite.h"
#include "ui/themes.h"
#include "ui/tween_runner.h"
#include "views/board_view.h"
#include "views/goal_panel.h"
#include "views/mini_board_view.h"
#include "views/piece_view.h"
#include "views/tray_view.h"
#include "views/ui_burst.h"

namespace Rimefold {
namespace {

// Row 6 waits for a dot at column 5 (its thick ice cracks, its ice shatters);
// row 7 waits for the dragged duo at columns 3 and 4.
constexpr const char* Before =
    "0123456."
    ".a..b.c."
    "..3i.I.."
    "1......2"
    "........"
    "45....1."
    "2301Ii.3"
    "012..456";

Core::SessionState StateOf(const Core::Board& b, int mode, int level) {
    Core::SessionState s;
    s.mode = mode;
    s.level = level;
    s.layout = b.ToLayout();
    for (uint8_t t : b.Tone) s.tones.push_back(t);
    s.rng = "987654321";
    s.tray = {Core::PieceState{"duo-0", 4}, Core::PieceState{"ell-0", 1}, Core::PieceState{"tee-0", 3, 1, 1}};
    return s;
}

class BoardScreenshotTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        Resources::SetRoot(RIMEFOLD_RESOURCES_DIR);
        Loc::SetTableSource(TableFromResources(RIMEFOLD_RESOURCES_DIR));
        GameConfig::Use(GameConfig::LoadFrom(RIMEFOLD_RESOURCES_DIR));
        Random::Seed(11);
    }
    void TearDown() override {
        // Tweens go before the nodes they animate.
        TweenRunner::Shutdown();
        appHolder.reset();
        GameConfig::Use(GameConfig{});
    }

    std::unique_ptr<HeadlessApp> appHolder;
};

TEST_P(BoardScreenshotTest, SavesTheBoardInMidPlay) {
    const int width = GetParam();
    const int height = width * 16 / 9;
    appHolder = std::make_unique<HeadlessApp>(width, height);
    HeadlessApp& app = *appHolder;
    app.Backend().EnableDrawing();
    Node* canvas = app.GetScene().CreateCanvas("UI");

    Node* backdrop = canvas->AddChild("Backdrop");
    backdrop->StretchToParent();
    Image* picture = backdrop->AddComponent<Image>();
    ASSERT_NE(Themes::Backdrop(), nullptr);
    picture->sprite = ArtSprite(Themes::Backdrop()->background);
    picture->raycastTarget = false;

    UIBurst* burst = nullptr;
    Node* play = canvas->AddChild("Play");
    play->StretchToParent();
    GoalPanel* goals = BuildGoalPanel(*play);
    goals->GetNode()->SetAnchoredPosition({0.0f, 700.0f});
    Node* burstHolder = canvas->AddChild("Effects");
    burstHolder->StretchToParent();
    burst = BuildUIBurst(*burstHolder);
    BoardView* board = BuildBoardView(*play, burst);
    board->GetNode()->SetAnchoredPosition({0.0f, 90.0f});
    TrayView* tray = BuildTrayView(*play, *board, nullptr);
    tray->GetNode()->SetAnchoredPosition({0.0f, -640.0f});

    Core::Board before;
    before.Load(Before);
    Core::Board after = before.Clone();
    const Core::Piece dot(Core::Shapes::Get("dot-0"), 2);
    const Core::ClearInfo info = after.Place(dot, 6, 6);
    ASSERT_EQ(info.Lines(), 1);
    auto game = Core::Session::FromState(StateOf(after, 0, 0), nullptr, nullptr, nullptr);
    ASSERT_NE(game, nullptr);

    Core::LevelDef level;
    level.layout = "iiI" + std::string(61, '.');
    level.targetScore = 1500;
    level.gems = {3, 0, 2};
    level.breakIce = true;
    level.moves = 3;
    Core::SessionState levelState = StateOf(after, 1, 7);
    levelState.score = 640;
    levelState.moves = 9;
    levelState.iceTotal = 5;
    levelState.iceBroken = 2;
    levelState.gems = {0, 1, 0, 2};
    level.moves = 12;
    auto levelGame = Core::Session::FromState(levelState, &level, nullptr, nullptr);
    ASSERT_NE(levelGame, nullptr);

    app.Step();
    goals->Bind(levelGame.get());
    board->Render(game->Board());
    tray->Bind(game.get());
    tray->Refresh(false);
    Subscription preview = tray->Hovering.Subscribe([&](int slot, int row, int col) {
        if (row < 0) {
            board->HidePreview(game->Board());
        } else {
            board->ShowPreview(game->Board(), *game->Tray()[static_cast<size_t>(slot)], row, col);
        }
    });
    app.Step();

    // Lift the duo and hold it over row 7, columns 3 and 4.
    const float scale = static_cast<float>(width) / 1080.0f;
    const Vec2 slot = HeadlessApp::CenterOf(*tray->Slot(0));
    const Vec2 cell = board->CellWorld(7 * 8 + 3).XY();
    // A little off the cell centres, as a finger is: the piece floats, the ghost snaps.
    const Vec2 finger = cell - tray->PieceAt(0)->Offset(0, 0) * scale - Vec2{-30.0f, TrayView::Lift() - 34.0f} * scale;
    app.Press(slot);
    for (int i = 1; i <= 6; ++i) app.MoveTo(slot + (finger - slot) * (static_cast<float>(i) / 6.0f));
    ASSERT_EQ(board->GlowMask(), Core::Board::RowMask[7]);

    board->PlayClear(before, dot, 6, 6, info);
    app.RunFor(0.2f);

    const std::filesystem::path folder = std::filesystem::path(RIMEFOLD_SHOTS_DIR);
    std::filesystem::create_directories(folder);
    const std::string name = "board_" + std::to_string(width) + "x" + std::to_string(height) + ".png";
    const std::string file = (folder / name).string();
    ASSERT_TRUE(app.Backend().SavePng(file));

    // The board's frosted panel and cells were drawn over the backdrop, and a block shows its tone.
    const Vec2 rose = board->CellWorld(0).XY();
    const Color c = app.Backend().PixelAt(static_cast<int>(rose.x), height - 1 - static_cast<int>(rose.y));
    EXPECT_GT(c.r, c.b) << "the rose block at the top-left is drawn";
}

TEST_P(BoardScreenshotTest, SavesTheMiniBoardOfALevelLayout) {
    const int width = GetParam();
    const int height = width * 16 / 9;
    appHolder = std::make_unique<HeadlessApp>(width, height);
    HeadlessApp& app = *appHolder;
    app.Backend().EnableDrawing(Color::FromRgb8(235, 244, 252));
    Node* canvas = app.GetScene().CreateCanvas("UI");
    MiniBoardView* mini = BuildMiniBoardView(*canvas, 520.0f);
    app.Step();
    Core::Board b;
    b.Load(
        "..0110.."
        ".2a..b2."
        "33iIIi33"
        "4......4"
        "4..cc..4"
        "55iiii55"
        ".6....6."
        "..0110..");
    mini->Render(b);
    app.Step();
    const std::filesystem::path folder = std::filesystem::path(RIMEFOLD_SHOTS_DIR);
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(app.Backend().SavePng((folder / ("mini_board_" + std::to_string(width) + ".png")).string()));
    const Vec2 centre = mini->BlockAt(2)->GetNode()->WorldPosition().XY();
    const Color c = app.Backend().PixelAt(static_cast<int>(centre.x), height - 1 - static_cast<int>(centre.y));
    EXPECT_GT(c.r, c.b) << "the rose block of the layout is drawn";
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, BoardScreenshotTest, ::testing::Values(540, 1080));

}  // namespace
}  // namespace Rimefold
