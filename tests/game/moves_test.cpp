/*
 * Plays single moves in a classic game and checks what each sets off in the session, sounds,
 * vibrations, labels, previews and stored game. Apart from the tutorial test, the tests resume a
 * prepared game, so board, tray and score are known before the drag. Where sounds are compared,
 * the records are emptied after resuming so that the drag alone is counted. The session changes at
 * the drop while labels and notices follow over time, so checks right after a drag and checks
 * after Run look at different stages.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/image.h"
#include "engine/label.h"
#include "game_fixture.h"
#include "ui/outlined_label.h"

namespace Rimefold {
namespace {

// Rows as 8-character strings, top row first; missing rows are empty.
std::string Rows(std::initializer_list<const char*> rows) {
    // Joins the rows and fills up to 64 cells with empties: the single row .1111111 becomes the
    // top row followed by 56 dots. A row of another length would shift the cells after it, since
    // nothing marks where a row ends.
    std::string layout;
    for (const char* r : rows) layout += r;
    layout.resize(64, '.');
    return layout;
}

class MovesTest : public GameSceneTest {};

TEST_F(MovesTest, FirstClassicGameShowsTheHandUntilTheFirstDrop) {
    config_.tutorial = true;
    Open();
    ASSERT_TRUE(TapButton(scene_.ui->Screen<HomeScreen>()->classicButton));
    Run(0.6f);
    ASSERT_EQ(scene_.ui->Current(), game_);
    EXPECT_TRUE(game_->TutorialShowing());
    EXPECT_TRUE(game_->tutorialHand->ActiveSelf());
    const Vec3 early = game_->tutorialHand->WorldPosition();
    Run(0.9f);
    EXPECT_NE(game_->tutorialHand->WorldPosition(), early);  // the hand travels toward the board

    // A lifted piece hides the hand at once; let go off the board, the piece goes back and the hand returns.
    const Vec2 slot = HeadlessApp::CenterOf(*game_->tray->Slot(0));
    app_->Press(slot);
    EXPECT_FALSE(game_->tutorialHand->ActiveSelf());
    // Hiding the hand is separate from ending the tutorial: TutorialShowing() stays true during a
    // lift, and the hand returns after a release off the board.
    EXPECT_TRUE(game_->TutorialShowing());
    // Screen y grows upward, so this takes the finger 300 below the slot, away from the board.
    app_->MoveTo(slot - Vec2{0.0f, 300.0f});
    Run(0.3f);
    EXPECT_FALSE(game_->tutorialHand->ActiveSelf());
    app_->Release(slot - Vec2{0.0f, 300.0f});
    EXPECT_EQ(Session().Moves(), 0);
    EXPECT_TRUE(game_->tutorialHand->ActiveSelf());

    // Every shape fits at the top-left corner of an empty board.
    DragPiece(0, 0, 0);
    EXPECT_EQ(Session().Moves(), 1);
    EXPECT_FALSE(game_->TutorialShowing());
    EXPECT_FALSE(game_->tutorialHand->ActiveSelf());
    EXPECT_TRUE(Data().tutorialDone);

    // The finished tutorial must stay finished through both kinds of restart: the fixture's, after
    // which the home screen is tapped again, and the game's own, called on the game screen.
    Restart();
    ASSERT_TRUE(TapButton(scene_.ui->Screen<HomeScreen>()->classicButton));
    Run(0.6f);
    game_->Restart();
    EXPECT_FALSE(game_->TutorialShowing());
    EXPECT_FALSE(game_->tutorialHand->ActiveSelf());
}

struct ClearCase {
    // Becomes the suffix of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::string layout;
    const char* shape;
    // Chain stored in the game before the drop. The clear extends it by one, so a 1 here plays as
    // chain 2.
    int32_t chainBefore;
    int32_t lines;
    // Goes up by 0.08 for each line after the first in these cases: 1.0 for one line, 1.08 for
    // two, 1.16 for three.
    float clearPitch;
    float chainPitch;  // 0: no chain sound
    HapticStrength strength;
    // Null stands for no cheer: the sound is then not expected and the label checks are left out.
    const char* cheerKey;
};

// Adds a ClearCase to the shared scene fixture; WithParamInterface supplies GetParam() without
// being a test class itself.
class ClearTest : public GameSceneTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(ClearTest, DropThatClearsPlaysItsSoundsVibratesAndScores) {
    const ClearCase& c = GetParam();
    Open();
    // The saved game starts at 3 moves, which is why an accepted drop shows as 4 below. The score
    // of 1180 is used again further down to work out the points, so both must change together. Two
    // dots stay in the tray after the drag.
    ResumeClassic(SavedClassic(c.layout, {c.shape, "dot-0", "dot-0"}, 1180, c.chainBefore));
    const int64_t linesBefore = Data().linesCleared;
    ClearRecords();

    DragPiece(0, 0, 0);
    ASSERT_EQ(Session().Moves(), 4) << "the drop was not taken";
    EXPECT_EQ(Session().LinesCleared(), c.lines);
    const std::vector<Sfx> names = SoundNames();
    // Built by a lambda called on the spot, so the list can be const. Comparing whole lists checks
    // the order and also catches extra sounds: the two-line case expects Lift, Drop, Clear, Cheer
    // and no Chain.
    const std::vector<Sfx> order = [&] {
        std::vector<Sfx> o = {Sfx::Lift, Sfx::Drop, Sfx::Clear};
        if (c.chainPitch > 0) o.push_back(Sfx::Chain);
        if (c.cheerKey != nullptr) o.push_back(Sfx::Cheer);
        return o;
    }();
    EXPECT_EQ(names, order);
    const PlayedSound* drop = FindSound(Sfx::Drop);
    ASSERT_NE(drop, nullptr);
    // The drop may vary in pitch by 0.04 around normal, so a range is checked here, while clear
    // and chain have exact values.
    EXPECT_GE(drop->pitch, 0.96f);
    EXPECT_LE(drop->pitch, 1.04f);
    EXPECT_FLOAT_EQ(FindSound(Sfx::Clear)->pitch, c.clearPitch);
    EXPECT_FLOAT_EQ(FindSound(Sfx::Clear)->volume, 1.0f);
    if (c.chainPitch > 0) {
        EXPECT_FLOAT_EQ(FindSound(Sfx::Chain)->pitch, c.chainPitch);
        EXPECT_FLOAT_EQ(FindSound(Sfx::Chain)->volume, 0.8f);
    }
    // One entry each for lifting, dropping and clearing; the last one depends on the case.
    EXPECT_EQ(Vibrations(), (std::vector<HapticStrength>{HapticStrength::Light, HapticStrength::Light, c.strength}));

    if (c.cheerKey != nullptr) {
        EXPECT_TRUE(game_->cheerLabel->GetNode()->ActiveSelf());
        EXPECT_EQ(game_->cheerLabel->text, Loc::Get(c.cheerKey));
        // The lettering's face says the same and reads against its rim.
        Step();
        // The outlined label has a face and a rim of its own, so they are compared after the
        // Step() above has given them a frame to catch up.
        const auto* outlined = game_->cheerLabel->GetNode()->GetComponent<OutlinedLabel>();
        ASSERT_NE(outlined, nullptr);
        EXPECT_EQ(outlined->face->text, game_->cheerLabel->text);
        EXPECT_GE(Color::Contrast(outlined->face->color, outlined->rim[0]->color), 4.5f);
    }
    if (c.chainPitch > 0) {
        EXPECT_TRUE(game_->chainLabel->GetNode()->ActiveSelf());
        EXPECT_EQ(game_->chainLabel->text, Loc::Format("chain_n", Session().Chain()));
        EXPECT_GE(Color::Contrast(game_->chainLabel->color, game_->chainBadge->color), 4.5f);
    }
    // Takes whatever the session added to its starting score, so the label is checked without
    // repeating the scoring rules here.
    const int32_t points = Session().Score() - 1180;
    EXPECT_EQ(game_->pointsLabel->text, "+" + Loc::Number(points));
    EXPECT_EQ(Data().linesCleared, linesBefore + c.lines);
    EXPECT_GE(Data().bestChain, Session().Chain());
    Run(0.5f);
    // Points from the corner cell rise over the board, not past its edges.
    const Node* floater = game_->pointsLabel->GetNode();
    const Rect board = game_->boardFrame->LocalRect();
    // Local rectangles of two nodes cannot be compared directly, so both are turned into screen
    // coordinates first.
    const Vec2 boardMin = game_->boardFrame->LocalToScreen(board.Min());
    const Vec2 boardMax = game_->boardFrame->LocalToScreen(board.Max());
    const Rect local = floater->LocalRect();
    const Vec2 floaterMin = floater->LocalToScreen(local.Min());
    const Vec2 floaterMax = floater->LocalToScreen(local.Max());
    EXPECT_GE(floaterMin.x, boardMin.x);
    EXPECT_LE(floaterMax.x, boardMax.x);
    EXPECT_LE(floaterMax.y, boardMax.y);
    // ...and above the praise word and the chain badge of the same move, never over them.
    for (const Label* notice : {game_->cheerLabel, game_->chainLabel}) {
        const Node* node = notice->GetNode();
        // A notice that this move did not show sets no limit for the points label.
        if (!node->ActiveSelf()) continue;
        EXPECT_GE(floaterMin.y, node->LocalToScreen(node->LocalRect().Max()).y) << node->Name();
    }
    EXPECT_EQ(game_->scoreLabel->text, Loc::Number(Session().Score()));
    // With the 0.5 s above, this is about 2 s after the drop, when the cheer and the points must
    // be gone.
    Run(1.5f);
    EXPECT_FALSE(game_->cheerLabel->GetNode()->ActiveSelf());
    EXPECT_FALSE(game_->pointsLabel->GetNode()->ActiveSelf());
    // The game in progress is stored with the move in it.
    EXPECT_EQ(SessionStateFromJson(Data().savedClassic)->score, Session().Score());
}

// In the two-line case the dot at row 0, column 0 completes row 0 (columns 1 to 7 are filled) and
// column 0 (rows 1 to 7 are filled). The three-line case has two gaps in column 0, which the
// upright duo fills, completing rows 0 and 1 and the column. A block left elsewhere, such as the
// one at row 7, column 7, keeps the board from emptying; otherwise the cheer for a cleared board
// would win, as the last case shows.
INSTANTIATE_TEST_SUITE_P(
    Clears, ClearTest,
    ::testing::Values(ClearCase{"TwoLines",
                                Rows({".1111111", "1.......", "1.......", "1.......", "1.......", "1.......",
                                      "1.......", "1......1"}),
                                "dot-0", 0, 2, 1.08f, 0.0f, HapticStrength::Medium, "cheer_frosty"},
                      ClearCase{"ThreeLinesAtChainTwo",
                                Rows({".1111111", ".1111111", "1.......", "1.......", "1.......", "1.......",
                                      "1.......", "1......1"}),
                                "duo-1", 1, 3, 1.16f, 1.06f, HapticStrength::Heavy, "cheer_blizzard"},
                      ClearCase{"LongChainCapsThePitch", Rows({".1111111", "......1.", "......1."}), "dot-0", 8, 1,
                                1.0f, 1.6f, HapticStrength::Medium, "cheer_chilly"},
                      ClearCase{"EmptiedBoardWinsOverTheLineCheer", Rows({".1111111"}), "dot-0", 0, 1, 1.0f, 0.0f,
                                HapticStrength::Medium, "cheer_clear_board"}),
    [](const ::testing::TestParamInfo<ClearCase>& info) { return std::string(info.param.name); });

TEST_F(MovesTest, DropWithoutClearPlaysOnlyTheDropAndLooksAtTheOutcomeSooner) {
    Open();
    // On an empty board one dot completes no line, so the drop is taken without a clear.
    ResumeClassic(SavedClassic(std::string(64, '.'), {"dot-0", "dot-0", "dot-0"}));
    ClearRecords();
    DragPiece(0, 3, 3);
    ASSERT_EQ(Session().Moves(), 4);
    EXPECT_EQ(SoundNames(), (std::vector<Sfx>{Sfx::Lift, Sfx::Drop}));
    EXPECT_EQ(Vibrations(), (std::vector<HapticStrength>{HapticStrength::Light, HapticStrength::Light}));
    EXPECT_FALSE(game_->cheerLabel->GetNode()->ActiveSelf());
    EXPECT_FALSE(game_->chainLabel->GetNode()->ActiveSelf());
    // Points are shown for a plain drop too, unlike the cheer and chain notices.
    EXPECT_TRUE(game_->pointsLabel->GetNode()->ActiveSelf());
}

TEST_F(MovesTest, RefusedDropChangesNothingAndThePieceGoesBack) {
    Open();
    // The top row is full already, yet resuming does not clear it, as the unchanged layout below
    // shows. That gives the drag a filled cell to land on.
    const std::string layout = Rows({"11111111"});
    ResumeClassic(SavedClassic(layout, {"dot-0", "dot-0", ""}, 40));
    // A copy from before the drag; the stored game must still equal it after both refused drops.
    const std::string saved = Data().savedClassic;
    ClearRecords();

    DragPiece(0, 0, 3);  // on a filled cell: the tray refuses it
    Run(0.5f);
    EXPECT_EQ(Session().Moves(), 3);
    EXPECT_EQ(Session().Board().ToLayout(), layout);
    EXPECT_EQ(Session().Score(), 40);
    EXPECT_EQ(SoundNames(), (std::vector<Sfx>{Sfx::Lift, Sfx::Nope}));
    EXPECT_EQ(Data().savedClassic, saved);
    PieceView* piece = game_->tray->PieceAt(0);
    EXPECT_TRUE(piece->GetNode()->ActiveSelf());
    // Being visible is not enough: the parent shows that the piece belongs to its slot again.
    EXPECT_EQ(piece->GetNode()->Parent(), game_->tray->Slot(0));

    // A report of a drop that the session refuses only redraws the tray.
    game_->OnDropped(1, 0, 5);
    // The handler was called directly for slot 1 at row 0, column 5, past the tray's own check, so
    // here it is the session that refuses.
    EXPECT_EQ(Session().Moves(), 3);
    EXPECT_TRUE(game_->tray->PieceAt(1)->GetNode()->ActiveSelf());
    EXPECT_EQ(Data().savedClassic, saved);
}

TEST_F(MovesTest, HoverPreviewsTheGhostAndTheLinesItWouldClear) {
    Open();
    ResumeClassic(SavedClassic(Rows({".1111111"}), {"dot-0", "dot-0", "dot-0"}));
    const Vec2 from = HeadlessApp::CenterOf(*game_->tray->Slot(0));
    const Vec2 to = FingerFor(0, 0, 0);
    app_->Press(from);
    // Eight even steps, the last landing on the target because 8 / 8 is 1. The finger stays down,
    // so the checks below see the hover alone.
    for (int i = 1; i <= 8; ++i) app_->MoveTo(from + (to - from) * (static_cast<float>(i) / 8.0f));
    // A cell is bit row * 8 + column: the ghost is bit 0 alone, while the glow 0xFF is bits 0 to
    // 7, the whole top row including the cell still to be filled.
    EXPECT_EQ(game_->board->PreviewMask(), uint64_t{1});
    EXPECT_EQ(game_->board->GlowMask(), uint64_t{0xFF});
    const Vec2 below = from - Vec2{0.0f, 250.0f};  // the lifted piece is off the board again
    app_->MoveTo(below);
    EXPECT_EQ(game_->board->PreviewMask(), uint64_t{0});
    EXPECT_EQ(game_->board->GlowMask(), uint64_t{0});
    app_->Release(below);
    EXPECT_EQ(Session().Moves(), 3);
}

TEST_F(MovesTest, ScoreCountsUpWithAPunchAndTheBestFollowsLive) {
    Open();
    // Lies between the starting score of 1180 and the score after the drop, so the count has to
    // pass the old best on its way.
    Data().bestScore = 1200;
    // A row and a column cleared by one dot score well over 100 points.
    ResumeClassic(SavedClassic(
        Rows({".1111111", "1.......", "1.......", "1.......", "1.......", "1.......", "1.......", "1......1"}),
        {"dot-0", "dot-0", "dot-0"}, 1180));
    EXPECT_EQ(game_->bestLabel->text, Loc::Number(1200));
    DragPiece(0, 0, 0);
    const int32_t score = Session().Score();
    // A gain of at least 100 leaves room for a value strictly between both ends at the sixth step,
    // and puts the new score at 1280 or more, above the old best.
    ASSERT_GE(score - 1180, 100);
    EXPECT_NE(game_->bestLabel->text, Loc::Number(score)) << "the crown waits for the count";
    Step(6);  // mid-count: between the two values, and the label swells
    EXPECT_NE(game_->scoreLabel->text, Loc::Number(1180));
    EXPECT_NE(game_->scoreLabel->text, Loc::Number(score));
    EXPECT_GT(game_->scoreLabel->GetNode()->LocalScale().x, 1.0f);
    EXPECT_EQ(game_->bestLabel->text, game_->scoreLabel->text) << "past the old best, the crown counts along";
    Run(0.5f);
    EXPECT_EQ(game_->scoreLabel->text, Loc::Number(score));
    EXPECT_FLOAT_EQ(game_->scoreLabel->GetNode()->LocalScale().x, 1.0f);
    EXPECT_EQ(game_->bestLabel->text, Loc::Number(score));
    // The label runs ahead of the data: the stored best stays at 1200 while the game is still
    // going.
    EXPECT_EQ(Data().bestScore, 1200);
}

}  // namespace
}  // namespace Rimefold
