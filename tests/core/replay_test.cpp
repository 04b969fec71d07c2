// Replays: a logged game played again from its seed is the same game, move for move; a
// log that no player could have made is refused at the move that gives it away.
#include <gtest/gtest.h>

#include <string>

#include "core/bot.h"
#include "core/daily_seed.h"
#include "core/game_code.h"
#include "core/replay.h"
#include "session_fixture.h"

namespace Rimefold::Core {
namespace {

using namespace Testing;

// The bot plays, with boosters now and then; stuck, it tries a booster rescue once and
// then takes the one second chance.
void PlayWithBoosters(Session& game, uint64_t seed, int32_t maxMoves = 400) {
    Rng rng(seed);
    bool rescued = false;
    while (game.Moves() < maxMoves) {
        if (game.Outcome() == Outcome::Stuck && !rescued) {
            rescued = true;
            bool turned = false;
            for (int32_t slot = 0; slot < Session::TraySlots && !turned; ++slot) turned = game.RescueTurn(slot);
            if (!turned) game.RefreshTray();
            continue;
        }
        if (game.Outcome() == Outcome::Stuck && game.Revives() == 0) {
            game.Thaw(3);
            continue;
        }
        if (game.Outcome() != Outcome::Playing) return;
        const int32_t roll = rng.Next(40);
        if (roll == 0) game.TurnPiece(rng.Next(3));
        if (roll == 1) game.PickBlock(rng.Next(64));
        if (roll == 2) game.RefreshTray();
        BotMove move;
        if (!Bot::Choose(game, rng, move, 0.7)) continue;
        game.Place(move.slot, move.row, move.col);
    }
}

TEST(Replay, ALoggedGameReplaysToTheSameGame) {
    const ReplayRules rules;
    for (uint64_t seed : {1u, 2u, 77u, 1000u}) {
        auto game = StartReplay(PlayLog{seed, {}}, rules);
        PlayWithBoosters(*game, seed);
        ASSERT_NE(game->Log(), nullptr);
        ASSERT_GT(game->Log()->actions.size(), 50u);

        // Through a code, as a player would share it.
        const DecodedGame decoded = DecodeGameCode(EncodeGameCode({*game->Log(), game->Score()}));
        ASSERT_TRUE(decoded.game);
        const ReplayResult replay = ReplayClassic(decoded.game->log, rules);
        EXPECT_EQ(replay.refused, -1);
        EXPECT_EQ(replay.session->Score(), decoded.game->score);
        EXPECT_EQ(Describe(replay.session->ToState()), Describe(game->ToState()));
        EXPECT_EQ(replay.session->Outcome(), game->Outcome());
    }
}

// The first action where a changed cell makes the piece overlap a block.
TEST(Replay, OneChangedMoveIsRefusedWithItsNumber) {
    const ReplayRules rules;
    auto game = StartReplay(PlayLog{5, {}}, rules);
    PlayWithBoosters(*game, 5, 120);
    const PlayLog log = *game->Log();

    for (size_t target : {size_t{10}, size_t{60}, log.actions.size() - 1}) {
        // Find a cell where the logged piece cannot go at that moment.
        auto before = StartReplay(log, rules);
        for (size_t i = 0; i < target; ++i) ASSERT_TRUE(ReplayStep(*before, log.actions[i], rules));
        GameAction changed = log.actions[target];
        if (changed.kind != ActionKind::Place) continue;
        for (int32_t cell = 0; cell < Board::Cells; ++cell) {
            if (!before->CanPlace(changed.slot, cell / 8, cell % 8)) {
                changed.cell = cell;
                break;
            }
        }
        PlayLog tampered = log;
        tampered.actions[target] = changed;
        const ReplayResult replay = ReplayClassic(tampered, rules);
        EXPECT_EQ(replay.refused, static_cast<int32_t>(target));
        EXPECT_EQ(replay.session->Moves(), before->Moves());
    }
}

TEST(Replay, SecondChancesFollowTheRules) {
    ReplayRules rules;
    auto game = StartReplay(PlayLog{3, {}}, rules);
    PlayWithBoosters(*game, 3, 100000);
    const PlayLog log = *game->Log();
    size_t thaw = 0;
    while (thaw < log.actions.size() && log.actions[thaw].kind != ActionKind::Thaw) ++thaw;
    ASSERT_LT(thaw, log.actions.size()) << "the game never took its second chance";

    ReplayRules noSecondChance = rules;
    noSecondChance.secondChances = 0;
    EXPECT_EQ(ReplayClassic(log, noSecondChance).refused, static_cast<int32_t>(thaw));
    PlayLog moreRows = log;
    moreRows.actions[thaw].amount = 8;
    EXPECT_EQ(ReplayClassic(moreRows, rules).refused, static_cast<int32_t>(thaw));
    // A second chance while the game can still go on, and a second one after it.
    PlayLog early = log;
    early.actions.insert(early.actions.begin() + 1, {ActionKind::Thaw, 0, 0, 3});
    EXPECT_EQ(ReplayClassic(early, rules).refused, 1);
    rules.secondChances = 5;
    PlayLog twice = log;
    twice.actions.insert(twice.actions.begin() + static_cast<std::ptrdiff_t>(thaw) + 1, {ActionKind::Thaw, 0, 0, 3});
    EXPECT_EQ(ReplayClassic(twice, rules).refused, static_cast<int32_t>(thaw) + 1);
}

TEST(Replay, TheSnapshotKeepsTheLogOnlyWhereItStillLeadsThere) {
    const ReplayRules rules;
    auto game = StartReplay(PlayLog{11, {}}, rules);
    PlayWithBoosters(*game, 11, 30);
    const SessionState state = game->ToState();

    auto restored = Session::FromState(state, nullptr, &rules.score, &rules.classic);
    ASSERT_NE(restored->Log(), nullptr);
    EXPECT_EQ(*restored->Log(), *game->Log());
    // Both go on alike, and the restored log still replays to the restored game.
    PlayWithBoosters(*game, 12, 60);
    PlayWithBoosters(*restored, 12, 60);
    EXPECT_EQ(*restored->Log(), *game->Log());
    EXPECT_EQ(ReplayClassic(*restored->Log(), rules).session->Score(), restored->Score());

    SessionState older = state;  // written before games kept a log
    older.log.clear();
    SessionState reseeded = state;
    reseeded.rng = "letters";
    SessionState damagedLog = state;
    damagedLog.log[10] = damagedLog.log[10] == 'A' ? 'B' : 'A';
    for (const SessionState& s : {older, reseeded, damagedLog}) {
        auto session = Session::FromState(s, nullptr, &rules.score, &rules.classic);
        ASSERT_NE(session, nullptr);
        EXPECT_EQ(session->Log(), nullptr);
    }
}

TEST(DailySeed, OneDealPerDayThatSaysItsDay) {
    const ReplayRules rules;
    const int64_t today = 739243;
    auto first = StartReplay(PlayLog{DailySeed(today), {}}, rules);
    auto again = StartReplay(PlayLog{DailySeed(today), {}}, rules);
    auto tomorrow = StartReplay(PlayLog{DailySeed(today + 1), {}}, rules);
    PlayWithBoosters(*first, 1, 60);
    PlayWithBoosters(*again, 1, 60);
    PlayWithBoosters(*tomorrow, 1, 60);
    EXPECT_EQ(Describe(first->ToState()), Describe(again->ToState()));
    EXPECT_NE(Describe(first->ToState()), Describe(tomorrow->ToState()));

    EXPECT_EQ(DailyDayOf(DailySeed(today)), today);
    EXPECT_EQ(DailyDayOf(DailySeed(0)), 0);
    // Seeds the game screen makes (clock ticks mixed with a random number) are never daily.
    for (uint64_t seed : {uint64_t{0}, uint64_t{1}, uint64_t{639000000000000000} ^ 2147483646u, ~uint64_t{0}})
        EXPECT_FALSE(DailyDayOf(seed)) << seed;
}

}  // namespace
}  // namespace Rimefold::Core
