// Session: one game in progress, Classic or Level. Owns the board, the tray of three
// pieces, the score and chain, the level goals and the random generator, and decides the
// outcome. Knows nothing of the engine: the same seed and the same moves always give the
// same trays, so a session can be played headless from start to end.
//
//   creation       NewClassic, NewLevel, FromState (session_snapshot.cpp)
//   queries        counters, goals, move limit, what fits
//   moves          Place, Recheck
//   boosters       CanTurn, TurnPiece, PickBlock, RefreshTray, the rescues of a
//                  stuck game (session_boosters.cpp)
//   second chances Thaw, AddMoves (session_boosters.cpp)
//   snapshot       ToState, FromState (session_snapshot.cpp)
//   replay         Log, Apply (session_actions.cpp)
//
// None of the boosters or second chances counts as a move or scores points.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/board.h"
#include "core/classic_settings.h"
#include "core/game_action.h"
#include "core/level_def.h"
#include "core/mode.h"
#include "core/move_result.h"
#include "core/outcome.h"
#include "core/piece.h"
#include "core/rng.h"
#include "core/score_rules.h"
#include "core/session_state.h"

namespace Rimefold::Core {

class Session {
public:
    static constexpr int32_t TraySlots = 3;
    static constexpr int32_t NoMoveLimit = 2147483647;  // MovesLeft when nothing limits moves

    using TrayPieces = std::array<std::optional<Piece>, TraySlots>;

    // A Classic game with its first tray dealt. Null rules or classic mean the defaults;
    // both are copied.
    static std::unique_ptr<Session> NewClassic(const ScoreRules* rules, const ClassicSettings* classic,
                                               uint64_t seed);
    // A game of level number `number` (counted from 1): layout loaded, first tray dealt,
    // outcome decided. The session keeps its own copy of level. Null rules mean the defaults.
    static std::unique_ptr<Session> NewLevel(int32_t number, const LevelDef& level, const ScoreRules* rules,
                                             uint64_t seed);
    // Rebuilds a stored game, repairing damaged parts (negative counters, a bad generator
    // text, a tones list of the wrong length, unknown pieces, an empty tray). Nothing when
    // the layout is not 64 characters, or a Level record comes without its level.
    // A generator state of 0 (or unreadable) is reseeded from the UTC clock.
    static std::unique_ptr<Session> FromState(const SessionState& s, const LevelDef* level,
                                              const ScoreRules* rules, const ClassicSettings* classic);

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Core::Mode Mode() const { return mode_; }
    // The level played; null in Classic.
    const LevelDef* Level() const { return level_ ? &*level_ : nullptr; }
    int32_t LevelNumber() const { return levelNumber_; }
    const Core::Board& Board() const { return board_; }
    // Slots 0 to 2; an empty slot holds nothing.
    const TrayPieces& Tray() const { return tray_; }
    int32_t Score() const { return score_; }
    int32_t Chain() const { return chain_; }            // clearing moves in a row
    int32_t Quiet() const { return quiet_; }            // non-clearing moves since the last clear
    int32_t Moves() const { return moves_; }            // pieces placed
    int32_t ExtraMoves() const { return extraMoves_; }  // added to the move limit by second chances
    int32_t Revives() const { return revives_; }        // second chances taken
    int32_t LinesCleared() const { return linesCleared_; }
    int32_t BestChain() const { return bestChain_; }
    // Entry k (1 to 3): gems of kind k collected; entry 0 stays 0.
    const std::array<int32_t, 4>& Gems() const { return gems_; }
    int32_t IceBroken() const { return iceBroken_; }
    // Frozen blocks to break: the layout's when the level has the ice goal, else 0.
    int32_t IceTotal() const { return iceTotal_; }
    Core::Outcome Outcome() const { return outcome_; }

    // The level's move limit with second chances added; 0 when nothing limits moves.
    int32_t MovesLimit() const;
    // Moves still allowed; NoMoveLimit when nothing limits moves.
    int32_t MovesLeft() const;
    // Gems of kind 1 to 3 still to collect; 0 in Classic and for any other kind.
    int32_t GemsLeft(int32_t kind) const;
    // Frozen blocks still to break for the ice goal; 0 without that goal.
    int32_t IceLeft() const;
    // Every goal of the level met; always false in Classic.
    bool GoalsMet() const;
    // 1 to 3 for a won level; 0 otherwise.
    int32_t Stars() const;

    // The move Place would accept: the game is Playing, slot holds a piece and it fits there.
    bool CanPlace(int32_t slot, int32_t row, int32_t col) const;
    // The slot holds a piece that fits somewhere, whatever the outcome.
    bool Fits(int32_t slot) const;
    bool AnyFits() const;

    // Places the piece of slot with its top-left corner on (row, col), clears, scores,
    // deals a new tray when the last piece went and decides the outcome. Nothing, with
    // nothing changed, when CanPlace refuses.
    std::optional<MoveResult> Place(int32_t slot, int32_t row, int32_t col);
    // Decides the outcome again from the board, tray, goals and move limit.
    void Recheck();

    // Turn booster: refused for an empty slot, a game not Playing, a shape that a turn
    // leaves unchanged, or when the turned piece would not fit and no other piece does.
    bool CanTurn(int32_t slot) const;
    // Turns the piece a quarter clockwise when CanTurn allows; the gem stays on its block.
    bool TurnPiece(int32_t slot);
    // A stuck game's way out with the Turn booster: true when the game is Stuck and the
    // turned piece of slot would fit. RescueTurn then turns it, which resumes play.
    bool TurnRescues(int32_t slot) const;
    bool RescueTurn(int32_t slot);
    // The game is Stuck and breaking one block would let some piece of the tray fit.
    bool PickRescues() const;
    // Pick booster: breaks the block at index (0 to 63), collecting its gem and counting its
    // frozen block as broken. False, with nothing changed, for an empty or invalid cell.
    // Does not look at the outcome: the caller offers it only while Playing.
    bool PickBlock(int32_t index);
    // Refresh booster: three new pieces that can all be placed, replacing the whole tray.
    void RefreshTray();
    // Second chance when stuck: empties the thawable blocks (neither frozen nor gemmed) of
    // up to rowCount of the fullest rows, counts a revive, resumes play and deals a fair
    // tray when nothing fits. Returns the emptied cells.
    uint64_t Thaw(int32_t rowCount);
    // Second chance when out of moves: raises the move limit by count and counts a revive.
    void AddMoves(int32_t count);

    SessionState ToState() const;

    // The seed and every action since the first deal; null for a game restored from a
    // snapshot that kept no log (written by an older build, or reseeded when damaged).
    const PlayLog* Log() const { return log_ ? &*log_ : nullptr; }
    // Carries out one action if the game allows it now, as a player could: placements
    // and boosters while Playing, Thaw only when Stuck, AddMoves only when
    // out of moves; a stuck board also takes Turn (as a rescue), Pick and Refresh.
    // False, with nothing changed, for anything else.
    bool Apply(const GameAction& action);

private:
    Session(const ScoreRules* rules, const ClassicSettings* classic, uint64_t seed);

    void Deal(bool fair);
    // The turn itself, once TurnPiece or RescueTurn has allowed it.
    void ApplyTurn(int32_t slot);
    void Record(const GameAction& action) {
        if (log_) log_->actions.push_back(action);
    }

    Core::Mode mode_ = Core::Mode::Classic;
    std::optional<LevelDef> level_;
    int32_t levelNumber_ = 0;
    Core::Board board_;
    TrayPieces tray_;
    int32_t score_ = 0;
    int32_t chain_ = 0;
    int32_t quiet_ = 0;
    int32_t moves_ = 0;
    int32_t extraMoves_ = 0;
    int32_t revives_ = 0;
    int32_t linesCleared_ = 0;
    int32_t bestChain_ = 0;
    std::array<int32_t, 4> gems_{};
    int32_t iceBroken_ = 0;
    int32_t iceTotal_ = 0;
    Core::Outcome outcome_ = Core::Outcome::Playing;

    ScoreRules rules_;
    ClassicSettings classic_;
    Rng rng_;
    std::optional<PlayLog> log_;
};

}  // namespace Rimefold::Core
