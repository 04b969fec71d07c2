/*
 * Plays a session with the bot, then calls the remaining actions with some arguments out of range,
 * and finally compares a restored copy with the original. The bot's random source has a fixed
 * seed, so it adds no chance of its own. `level` is null for a Classic session.
 */
#include "fuzz/fuzz_support.h"

#include <cstdlib>

#include "config/session_state_json.h"
#include "core/bot.h"
#include "platform/log.h"

namespace Rimefold::Fuzz {

void SilenceLog() {
    Log::SetSink([](LogLevel, std::string_view) {});
}

void PlayAFew(Core::Session& session, const Core::LevelDef* level, int moves) {
    Core::Rng rng(7);
    for (int i = 0; i < moves && session.Outcome() == Core::Outcome::Playing; ++i) {
        Core::BotMove move;
        if (!Core::Bot::Choose(session, rng, move, 1.0)) break;
        session.Place(move.slot, move.row, move.col);
    }
    (void)session.Place(-1, 99, -99);
    for (int32_t slot = 0; slot < Core::Session::TraySlots; ++slot) session.TurnPiece(slot);
    // Stops at the first cell PickBlock() accepts, so at most one block is picked.
    for (int32_t cell = 0; cell < Core::Board::Cells; ++cell) {
        if (session.PickBlock(cell)) break;
    }
    session.RefreshTray();
    (void)session.Thaw(3);
    session.AddMoves(5);
    (void)session.MovesLeft();
    (void)session.MovesLimit();
    (void)session.Stars();
    for (int32_t kind = 0; kind <= 4; ++kind) (void)session.GemsLeft(kind);

    const Core::SessionState state = session.ToState();
    const std::optional<Core::SessionState> read = SessionStateFromJson(SessionStateToJson(state));
    if (!read) std::abort();
    const std::unique_ptr<Core::Session> restored = Core::Session::FromState(*read, level, nullptr, nullptr);
    // Score and filled cells stand for the whole game in this comparison.
    if (!restored || restored->Score() != session.Score() || restored->Board().Filled != session.Board().Filled) {
        std::abort();
    }
}

}  // namespace Rimefold::Fuzz
