// Randomised whole games: the bot plays Classic games and levels full of ice and gems,
// with boosters and second chances thrown in, while the board's invariants are checked
// after every step and snapshots are restored at random points.
#include <gtest/gtest.h>

#include <string>

#include "core/bot.h"
#include "core/session.h"
#include "session_fixture.h"

namespace Rimefold::Core {
namespace {

using namespace Testing;

::testing::AssertionResult BoardIsSound(const Board& board) {
    for (int32_t cell = 0; cell < Board::Cells; ++cell) {
        const auto i = static_cast<size_t>(cell);
        const bool filled = board.IsFilled(cell);
        // The Filled mask and the per-cell arrays are stored apart, so a clear that drops the bit
        // but leaves a tone, gem or ice byte behind shows up here.
        if (!filled && (board.Tone[i] != 0 || board.Gem[i] != 0 || board.Ice[i] != 0))
            return ::testing::AssertionFailure() << "empty cell " << cell << " holds tone, gem or ice";
        if (board.Gem[i] != 0 && board.Ice[i] != 0)
            return ::testing::AssertionFailure() << "cell " << cell << " has both a gem and ice";
        // Tones count from 0, so the value Tones itself is already out of range. Gem uses 0 for
        // none, which makes GemKinds a legal value.
        if (board.Tone[i] >= Board::Tones || board.Gem[i] > Board::GemKinds || board.Ice[i] > 2)
            return ::testing::AssertionFailure() << "cell " << cell << " holds an impossible byte";
    }
    return ::testing::AssertionSuccess() << board.ToLayout();
}

// A random sound level: frozen blocks, gems and plain blocks, with ice and gem goals.
LevelDef RandomLevel(Rng& rng) {
    static constexpr char Cells[] = "....0123iIabc";
    LevelDef level;
    do {
        // sizeof counts the closing zero byte, so one is taken off to leave the 13 drawable
        // characters. Four of them are dots, which leaves about 4 cells in 13 empty.
        for (char& cell : level.layout) cell = Cells[rng.Next(static_cast<int32_t>(sizeof(Cells) - 1))];
        // The ice goal is set only when the drawn layout holds ice. A layout that Validate rejects
        // is thrown away whole and every field is drawn again, so the number of draws per level
        // varies but repeats for the same seed.
        level.breakIce = level.IceInLayout() > 0;
        level.gems = {rng.Next(4), rng.Next(3), rng.Next(3)};
        level.gemChance = 0.25f;
        level.targetScore = rng.Next(2) * 400;
        level.moves = rng.Range(0, 3) * 25;
        level.dealer = rng.Next(2) ? DealerSettings::Normal() : DealerSettings::Tough();
    } while (!level.Validate().empty());
    return level;
}

// One random booster or second chance, as a player might use them.
void UseSomething(Session& game, Rng& rng) {
    // An ended game gets the second chance that matches its end, and a won game gets nothing.
    // While play goes on, one of three boosters is aimed blindly, so PickBlock can be given any of
    // the 64 cells, filled or not.
    switch (game.Outcome()) {
        case Outcome::Stuck: game.Thaw(3); return;
        case Outcome::OutOfMoves: game.AddMoves(5); return;
        case Outcome::Won: return;
        case Outcome::Playing: break;
    }
    switch (rng.Next(3)) {
        case 0: game.TurnPiece(rng.Next(3)); break;
        case 1: game.PickBlock(rng.Next(64)); break;
        default: game.RefreshTray(); break;
    }
}

// Plays game to its end (or the move budget) and checks the board after every step.
void PlayChecked(Session& game, Rng& rng, double skill, int32_t maxMoves, bool useBoosters) {
    while (game.Moves() < maxMoves) {
        // The 5% draw happens only with boosters on and the game still playing, since the
        // conditions short-circuit. An ended game goes straight to a second chance, until the
        // session counts three revives.
        if (useBoosters && (game.Outcome() != Outcome::Playing || rng.Chance(0.05))) {
            if (game.Revives() >= 3 && game.Outcome() != Outcome::Playing) return;
            UseSomething(game, rng);
            ASSERT_TRUE(BoardIsSound(game.Board())) << "after a booster";
        }
        // This is checked again after the booster, because a second chance may not have brought
        // the game back and a booster may have changed the outcome.
        if (game.Outcome() != Outcome::Playing) return;
        BotMove move;
        // A session that reports Playing must have a legal move, so a bot that finds none is a
        // failure here and not a normal end.
        ASSERT_TRUE(Bot::Choose(game, rng, move, skill));
        const std::optional<MoveResult> result = game.Place(move.slot, move.row, move.col);
        ASSERT_TRUE(result.has_value()) << "the bot chose a move the session refused";
        ASSERT_TRUE(BoardIsSound(game.Board())) << "after move " << game.Moves();
        ASSERT_EQ(result->outcome, game.Outcome());
    }
}

TEST(BotGames, ClassicGamesKeepTheBoardSound) {
    for (uint64_t seed = 1; seed <= 16; ++seed) {
        // The seed also sets skill and boosters: seed 7 gives 7 % 5 = 2, so skill 0.5 and no
        // boosters. The bot's generator is seeded with seed * 31 to keep it apart from the one
        // given to the session.
        auto game = Session::NewClassic(nullptr, nullptr, seed);
        Rng rng(seed * 31);
        PlayChecked(*game, rng, static_cast<double>(seed % 5) / 4.0, 400, seed % 2 == 0);
        // An ASSERT inside PlayChecked leaves only that helper, so the test has to stop itself.
        if (HasFatalFailure()) return;
    }
}

TEST(BotGames, LevelsWithIceAndGemsKeepTheBoardSound) {
    // One generator supplies all 24 levels in turn, so a change to the draws in RandomLevel alters
    // the later levels too.
    Rng levels(2026);
    for (uint64_t seed = 1; seed <= 24; ++seed) {
        const LevelDef level = RandomLevel(levels);
        auto game = Session::NewLevel(static_cast<int32_t>(seed), level, nullptr, seed);
        ASSERT_TRUE(BoardIsSound(game->Board()));
        Rng rng(seed);
        PlayChecked(*game, rng, 0.5, 300, true);
        if (HasFatalFailure()) return;
        EXPECT_LE(game->IceBroken(), game->IceTotal()) << "seed " << seed;
    }
}

TEST(BotGames, RestoredSnapshotsDealTheSameTraysAsTheOriginal) {
    Rng pick(99);
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        auto game = Session::NewClassic(nullptr, nullptr, seed);
        Rng botRng(seed);
        // The snapshot is taken after a varying number of moves, so it can fall early or late in a
        // game.
        Bot::Play(*game, botRng, 0.7, pick.Range(0, 120));
        auto restored = Session::FromState(game->ToState(), nullptr, nullptr, nullptr);
        ASSERT_NE(restored, nullptr);
        ASSERT_EQ(Describe(*restored), Describe(*game)) << "seed " << seed;

        // Both bots start from copies of the same generator state. Equal sessions then lead to
        // equal choices, and comparing after each step names the first step where the two part.
        Rng a = botRng;
        Rng b = botRng;
        for (int step = 0; step < 40 && game->Outcome() == Outcome::Playing; ++step) {
            BotMove ma, mb;
            ASSERT_TRUE(Bot::Choose(*game, a, ma, 0.7));
            ASSERT_TRUE(Bot::Choose(*restored, b, mb, 0.7));
            game->Place(ma.slot, ma.row, ma.col);
            restored->Place(mb.slot, mb.row, mb.col);
            ASSERT_EQ(Describe(*restored), Describe(*game)) << "seed " << seed << ", step " << step;
        }
    }
}

TEST(BotGames, RestoredLevelSnapshotsPlayOnIdentically) {
    Rng levels(7);
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        const LevelDef level = RandomLevel(levels);
        auto game = Session::NewLevel(3, level, nullptr, seed);
        Rng botRng(seed);
        Bot::Play(*game, botRng, 1.0, static_cast<int32_t>(seed * 3));
        // The level definition is handed in again next to the saved state. The games were stopped
        // after at most 3 to 24 moves, depending on the seed.
        auto restored = Session::FromState(game->ToState(), &level, nullptr, nullptr);
        ASSERT_NE(restored, nullptr);
        ASSERT_EQ(Describe(*restored), Describe(*game)) << "seed " << seed;
        EXPECT_EQ(restored->Board().Tone, game->Board().Tone);
        Rng a = botRng;
        Rng b = botRng;
        // Here only the outcome and the final description are compared, after up to 200 moves on
        // each side.
        EXPECT_EQ(Bot::Play(*game, a, 1.0, 200), Bot::Play(*restored, b, 1.0, 200));
        EXPECT_EQ(Describe(*restored), Describe(*game)) << "seed " << seed;
    }
}

}  // namespace
}  // namespace Rimefold::Core
