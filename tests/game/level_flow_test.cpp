/*
 * Plays whole levels through drags and taps, from the start to the result popup, and checks what
 * is recorded, paid and shown. The fixture replaces the shipped levels with four small ones that
 * end in a known way. Helpers search the live session for a legal move or for one that completes
 * row 0, and Play drags it. Outcomes are read right after the drag, while popups, coins and flying
 * pictures need frames to run first.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/bits.h"
#include "data/wallet.h"
#include "engine/label.h"
#include "game_fixture.h"
#include "screens/level_start_popup.h"
#include "screens/levels_screen.h"
#include "screens/result_popup.h"
#include "screens/second_chance_popup.h"
#include "views/goal_panel.h"

namespace Rimefold {
namespace {

struct Placement {
    int slot = 0;
    // Board cell where the piece's own (0, 0) cell lands; the column follows.
    int row = 0;
    int col = 0;
};

// An entry in gems is the number to collect of one kind, and kinds count from 1: {0, 1, 0} asks
// for one gem of kind 2. The defaults leave only the score target.
Core::LevelDef Level(std::string layout, int32_t target, int32_t moves, std::vector<int32_t> gems = {0, 0, 0},
                     bool breakIce = false) {
    Core::LevelDef def;
    def.breakIce = breakIce;
    def.layout = std::move(layout);
    def.targetScore = target;
    def.moves = moves;
    def.gems = std::move(gems);
    def.par = 20;
    return def;
}

// Row 0 needs its first cell; it holds a gem of kind 1, one of kind 2 and a frozen block.
const std::string GemRow = ".abi1111" + std::string(56, '.');
// Row 0 needs its first cell; it holds two frozen blocks.
const std::string IceRow = ".1i1i111" + std::string(56, '.');

class LevelFlowTest : public GameSceneTest {
protected:
    LevelFlowTest() {
        // Set in the constructor, so the levels are in place before a test calls Open. Level
        // numbers start at 1, one above the index in this list.
        config_.levels.levels = {
            Level(std::string(64, '.'), 1, 10),               // 1: any move wins
            Level(std::string(64, '.'), 100000, 1),           // 2: one move, then out of moves
            Level(GemRow, 0, 10, {0, 1, 0}),                  // 3: collect the kind-2 gem
            Level(IceRow, 0, 10, {0, 0, 0}, true),            // 4: break the ice
        };
    }

    ResultPopup* Result() { return scene_.ui->Get<ResultPopup>(); }
    SecondChancePopup* Chance() { return scene_.ui->Get<SecondChancePopup>(); }

    // The first legal placement in slot, row, column order.
    std::optional<Placement> AnyMove() {
        for (int slot = 0; slot < 3; ++slot) {
            for (int cell = 0; cell < 64; ++cell) {
                if (Session().CanPlace(slot, cell / 8, cell % 8)) return Placement{slot, cell / 8, cell % 8};
            }
        }
        return std::nullopt;
    }

    // A placement that completes row 0, trying new deals until one has such a piece.
    std::optional<Placement> RowZeroMove(int level) {
        for (uint64_t seed = 1; seed < 60; ++seed) {
            // Seeding comes before PlayLevel so that the seed decides the deal. On success the
            // level is left running with that deal, and the caller must play the returned move
            // without starting the level again.
            Random::Seed(seed);
            game_->PlayLevel(level);
            for (int slot = 0; slot < 3; ++slot) {
                const std::optional<Core::Piece>& piece = Session().Tray()[static_cast<size_t>(slot)];
                for (int cell = 0; cell < 64 && piece; ++cell) {
                    if (!Session().CanPlace(slot, cell / 8, cell % 8)) continue;
                    // The move is tried on a copy, so the session stays untouched. Bit 0 of rows
                    // stands for row 0. In GemRow, for example, the piece has to cover column 0,
                    // the only gap.
                    Core::Board copy = Session().Board().Clone();
                    if ((copy.Place(*piece, cell / 8, cell % 8).rows & 1u) != 0) {
                        return Placement{slot, cell / 8, cell % 8};
                    }
                }
            }
        }
        return std::nullopt;
    }

    // Returns right after the release, without waiting for animations, so tests run frames
    // themselves before they look at popups or coins.
    void Play(const Placement& p) { DragPiece(p.slot, p.row, p.col); }

    int Flying() const {
        int n = 0;
        // Each child named "Fly" adds one; other nodes on the layer do not count.
        for (size_t i = 0; i < game_->flyLayer->ChildCount(); ++i) n += game_->flyLayer->Child(i)->Name() == "Fly";
        return n;
    }
};

TEST_F(LevelFlowTest, UnknownLevelNumbersLogAnErrorAndStartNothing) {
    Open();
    // With four levels, 0 and 5 are the numbers just outside the range at either end.
    for (int number : {0, 5}) {
        game_->PlayLevel(number);
        EXPECT_TRUE(Logged(LogLevel::Error, "[Game] No level " + std::to_string(number)));
    }
    // Asks the screen directly, because the fixture's Session() dereferences the pointer and must
    // not be used when no level has started.
    EXPECT_EQ(game_->Session(), nullptr);
    EXPECT_EQ(scene_.ui->Current(), scene_.ui->Screen<HomeScreen>());
}

TEST_F(LevelFlowTest, WonLevelRecordsStarsAndPaysTheFirstWinOnce) {
    Open();
    const int64_t coins = Wallet::Coins();
    game_->PlayLevel(1);
    Run(0.6f);
    ASSERT_EQ(scene_.ui->Current(), game_);
    EXPECT_TRUE(game_->IsLevel());
    EXPECT_EQ(game_->titleLabel->text, Loc::Format("level_n", 1));
    EXPECT_FALSE(game_->bestRow->ActiveSelf());
    EXPECT_TRUE(game_->goals->GetNode()->ActiveSelf());
    EXPECT_TRUE(Logged(LogLevel::Info, "[Game] Level 1 started."));

    // The target is a score of 1, so the first legal move wins.
    Play(*AnyMove());
    ASSERT_EQ(Session().Outcome(), Core::Outcome::Won);
    Run(0.8f);
    EXPECT_TRUE(game_->Finished());
    EXPECT_TRUE(Played(Sfx::Win));
    // The stars and the pending coins are recorded before the result popup opens: they are there
    // after 0.8 seconds, the popup only by 2 seconds.
    EXPECT_EQ(Data().StarsOf(1), 3);
    EXPECT_EQ(Data().pendingCoins, 50);  // 20 for the level, 10 a star
    EXPECT_FALSE(Result()->IsOpen());
    Run(1.2f);
    ASSERT_TRUE(Result()->IsOpen());
    EXPECT_EQ(Result()->kind, ResultPopup::Kind::LevelWon);
    EXPECT_EQ(Result()->level, 1);
    // The Classic game in progress is not touched by a level.
    EXPECT_TRUE(Data().savedClassic.empty());

    Run(1.5f);
    ASSERT_TRUE(TapButton(Result()->mainButton));
    Run(0.6f);
    // The 50 coins have moved from pending to the balance, so they are counted once and not in
    // both places.
    EXPECT_EQ(Wallet::Coins(), coins + 50);
    EXPECT_EQ(Data().pendingCoins, 0);
    // On to the next level, through its start popup.
    auto* next = scene_.ui->Get<LevelStartPopup>();
    ASSERT_TRUE(next->IsOpen());
    ASSERT_TRUE(TapButton(next->playButton));
    Run(0.6f);
    EXPECT_EQ(Session().LevelNumber(), 2);

    // A replay pays the replay coins.
    game_->PlayLevel(1);
    Run(0.6f);
    Play(*AnyMove());
    Run(0.8f);
    // Only 5 coins this time instead of 50, as the level and its stars were already paid for.
    EXPECT_EQ(Data().pendingCoins, 5);
}

TEST_F(LevelFlowTest, LostLevelOffersTheChanceThenShowsTheLossWithoutCoins) {
    Open();
    game_->PlayLevel(2);
    Run(0.6f);
    // The level allows one move and asks for 100000 points, so any placement ends it without a
    // win.
    Play(*AnyMove());
    ASSERT_EQ(Session().Outcome(), Core::Outcome::OutOfMoves);
    Run(0.5f);
    ASSERT_TRUE(Chance()->IsOpen());
    EXPECT_EQ(Chance()->titleLabel->text, Loc::Get("out_of_moves"));
    Run(0.6f);
    ASSERT_TRUE(TapButton(Chance()->giveUpButton));
    Run(0.6f);
    ASSERT_TRUE(Result()->IsOpen());
    EXPECT_EQ(Result()->kind, ResultPopup::Kind::LevelLost);
    EXPECT_EQ(Data().StarsOf(2), 0);
    EXPECT_EQ(Data().pendingCoins, 0);
    // Retry starts the same level afresh.
    Run(1.0f);
    ASSERT_TRUE(TapButton(Result()->mainButton));
    Run(0.6f);
    EXPECT_EQ(Session().LevelNumber(), 2);
    // No moves counted shows that the level was dealt again and not continued from the loss.
    EXPECT_EQ(Session().Moves(), 0);
}

TEST_F(LevelFlowTest, AcceptedChanceAddsMovesAndASecondLossEndsTheLevel) {
    Open();
    game_->PlayLevel(2);
    Run(0.6f);
    Play(*AnyMove());
    Run(1.0f);
    ASSERT_TRUE(Chance()->IsOpen());
    ASSERT_TRUE(TapButton(Chance()->coinsButton));
    Run(0.6f);
    EXPECT_EQ(Session().Outcome(), Core::Outcome::Playing);
    // The single move was spent, so the five left all come from the chance.
    EXPECT_EQ(Session().MovesLeft(), 5);
    // Stops early if the session ends before all five moves are used, so no move is asked of a
    // finished game.
    for (int i = 0; i < 5 && Session().Outcome() == Core::Outcome::Playing; ++i) {
        Play(*AnyMove());
        Run(0.5f);
    }
    Run(1.0f);
    // The chance is offered once per attempt: the second loss goes straight to the result.
    EXPECT_FALSE(Chance()->IsOpen());
    ASSERT_TRUE(Result()->IsOpen());
    EXPECT_EQ(Result()->kind, ResultPopup::Kind::LevelLost);
}

TEST_F(LevelFlowTest, ClearedGemsTheLevelAsksForFlyToTheirChip) {
    Open();
    const std::optional<Placement> move = RowZeroMove(3);
    ASSERT_TRUE(move.has_value());
    Run(0.6f);
    // Zero means that the level has no goal for what was cleared. Otherwise the call names the
    // chip to fly to, here kind 2.
    EXPECT_EQ(game_->GoalKind(1, false), 0);
    EXPECT_EQ(game_->GoalKind(2, false), 2);
    EXPECT_EQ(game_->GoalKind(0, true), 0);  // no ice goal here
    // The search may have started the level several times, so earlier sounds are dropped and
    // FindSound can only return one from this move.
    ClearRecords();
    Play(*move);
    // Only the kind-2 gem is asked for, so one picture flies: not the other gem, not the ice.
    EXPECT_EQ(Flying(), 1);
    Run(0.75f);
    const PlayedSound* gem = FindSound(Sfx::Gem);
    ASSERT_NE(gem, nullptr);
    EXPECT_FLOAT_EQ(gem->pitch, 1.0f);
    EXPECT_FLOAT_EQ(gem->volume, 0.6f);
    EXPECT_EQ(Flying(), 0);
    EXPECT_EQ(Session().Outcome(), Core::Outcome::Won);
}

TEST_F(LevelFlowTest, BrokenIceFliesToTheIceChipInTurn) {
    Open();
    const std::optional<Placement> move = RowZeroMove(4);
    ASSERT_TRUE(move.has_value());
    Run(0.6f);
    EXPECT_EQ(game_->GoalKind(0, true), GoalPanel::IceKind);
    ClearRecords();
    Play(*move);
    // IceRow holds two frozen blocks, and clearing row 0 breaks both, so two pictures fly.
    EXPECT_EQ(Flying(), 2);
    Run(0.8f);
    // Each arrival shatters, the second a little higher.
    std::vector<float> pitches;
    for (const PlayedSound& s : sounds_) {
        // The volume filter keeps only the shatters played at 0.6, the arrival volume, and leaves
        // out any at another volume.
        if (s.sfx == Sfx::Shatter && s.volume == 0.6f) pitches.push_back(s.pitch);
    }
    ASSERT_EQ(pitches.size(), 2u);
    EXPECT_FLOAT_EQ(pitches[0], 1.0f);
    EXPECT_FLOAT_EQ(pitches[1], 1.03f);
    EXPECT_EQ(Flying(), 0);
    EXPECT_EQ(Session().Outcome(), Core::Outcome::Won);
}

TEST_F(LevelFlowTest, LeavingAWonLevelBeforeItsResultPaysStraightToTheBalance) {
    Open();
    const int64_t coins = Wallet::Coins();
    game_->PlayLevel(1);
    Run(0.6f);
    Play(*AnyMove());
    // Quits with no wait after the winning move, before the result popup could open.
    game_->Quit();
    // Two seconds is as long as the result popup needs in the ordinary win, so its absence
    // afterwards is not just a matter of looking too early.
    Run(2.0f);
    EXPECT_EQ(Data().StarsOf(1), 3);
    EXPECT_EQ(Wallet::Coins(), coins + 50);
    EXPECT_EQ(Data().pendingCoins, 0);
    EXPECT_FALSE(Result()->IsOpen());
    EXPECT_EQ(scene_.ui->Current(), scene_.ui->Screen<LevelsScreen>());
}

}  // namespace
}  // namespace Rimefold
