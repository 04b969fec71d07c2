/*
 * Runs one game, Classic or Level, from its first tray to its outcome. A factory sets the mode and
 * board and deals. Place then carries each move through board, chain, score and goal counters,
 * deals again when the tray is empty, and ends in Recheck, which decides the outcome from those
 * totals. Deal and Recheck both read the shared counters, so these must be up to date before
 * either is called.
 */
#include "core/session.h"

#include <algorithm>

#include "core/dealer.h"
#include "core/saturating.h"
#include "core/scoring.h"

namespace Rimefold::Core {

// Rules are copied, so the caller's objects need not outlive the session; a null pointer gives the
// defaults. The seed feeds both the generator and the log, which lets a replay deal the same
// trays.
Session::Session(const ScoreRules* rules, const ClassicSettings* classic, uint64_t seed)
    : rules_(rules ? *rules : ScoreRules{}),
      classic_(classic ? *classic : ClassicSettings{}),
      rng_(seed),
      log_(PlayLog{seed, {}}) {
    // Room for a long game, so that recording a move does not allocate while playing.
    log_->actions.reserve(1024);
}

std::unique_ptr<Session> Session::NewClassic(const ScoreRules* rules, const ClassicSettings* classic,
                                             uint64_t seed) {
    std::unique_ptr<Session> session(new Session(rules, classic, seed));
    session->mode_ = Core::Mode::Classic;
    // An empty board fits any tray, so the outcome stays Playing.
    session->Deal(false);
    return session;
}

std::unique_ptr<Session> Session::NewLevel(int32_t number, const LevelDef& level, const ScoreRules* rules,
                                           uint64_t seed) {
    std::unique_ptr<Session> session(new Session(rules, nullptr, seed));
    session->level_ = level;
    session->mode_ = Core::Mode::Level;
    session->levelNumber_ = number;
    session->board_.Load(level.layout);
    // Counted once, after loading and before any move. IceLeft later subtracts the broken blocks
    // from this fixed total.
    session->iceTotal_ = level.breakIce ? session->board_.IceLeft() : 0;
    session->Deal(false);
    // Unlike an empty Classic board, a layout may leave no room for the first tray, so the outcome
    // has to be worked out here.
    session->Recheck();
    return session;
}

int32_t Session::MovesLimit() const {
    if (mode_ != Core::Mode::Level || level_->moves <= 0) return 0;
    return SaturatingAdd(level_->moves, extraMoves_);
}

int32_t Session::MovesLeft() const {
    if (mode_ != Core::Mode::Level || level_->moves <= 0) return NoMoveLimit;
    const int32_t limit = SaturatingAdd(level_->moves, extraMoves_);
    if (limit <= 0) return NoMoveLimit;
    // Held at 0 so that a count past the limit does not show as negative moves.
    return std::max(0, SaturatingSub(limit, moves_));
}

int32_t Session::GemsLeft(int32_t kind) const {
    if (mode_ != Core::Mode::Level || kind < 1 || kind > Core::Board::GemKinds) return 0;
    return std::max(0, SaturatingSub(level_->GemGoal(kind), gems_[static_cast<size_t>(kind)]));
}

int32_t Session::IceLeft() const {
    if (mode_ != Core::Mode::Level || !level_->breakIce) return 0;
    return std::max(0, SaturatingSub(iceTotal_, iceBroken_));
}

// True only when every goal the level sets is met. A goal that is not set counts as met, and
// Classic has none to win.
bool Session::GoalsMet() const {
    if (mode_ != Core::Mode::Level) return false;
    if (level_->targetScore > 0 && score_ < level_->targetScore) return false;
    for (int32_t kind = 1; kind <= Core::Board::GemKinds; ++kind) {
        if (GemsLeft(kind) > 0) return false;
    }
    return IceLeft() == 0;
}

int32_t Session::Stars() const {
    if (mode_ != Core::Mode::Level || outcome_ != Core::Outcome::Won) return 0;
    return level_->Stars(moves_);
}

bool Session::CanPlace(int32_t slot, int32_t row, int32_t col) const {
    // The slot range is tested before the tray is indexed, so any slot number may be passed.
    if (slot < 0 || outcome_ != Core::Outcome::Playing || slot >= TraySlots) return false;
    const std::optional<Piece>& piece = tray_[static_cast<size_t>(slot)];
    return piece && board_.CanPlace(*piece->Shape, row, col);
}

bool Session::Fits(int32_t slot) const {
    if (slot < 0 || slot >= TraySlots) return false;
    const std::optional<Piece>& piece = tray_[static_cast<size_t>(slot)];
    return piece && board_.CanPlaceAnywhere(*piece->Shape);
}

bool Session::AnyFits() const {
    for (int32_t slot = 0; slot < TraySlots; ++slot) {
        if (Fits(slot)) return true;
    }
    return false;
}

std::optional<MoveResult> Session::Place(int32_t slot, int32_t row, int32_t col) {
    if (!CanPlace(slot, row, col)) return std::nullopt;

    MoveResult result;
    result.slot = slot;
    result.row = row;
    result.col = col;
    // Copied out before the slot is cleared, since the board, the scoring and the caller still
    // need the piece.
    result.piece = *tray_[static_cast<size_t>(slot)];
    tray_[static_cast<size_t>(slot)].reset();
    result.clear = board_.Place(result.piece, row, col);
    SaturatingIncrease(moves_, 1);
    // The log stores the position as one number, row by row: with eight columns, row 2 and column
    // 3 give 19.
    Record({ActionKind::Place, slot, row * Core::Board::Size + col, 0});

    const int32_t lines = result.clear.Lines();
    if (lines > 0) {
        SaturatingIncrease(chain_, 1);
        quiet_ = 0;
        SaturatingIncrease(linesCleared_, lines);
        bestChain_ = std::max(bestChain_, chain_);
        result.boardEmptied = board_.IsEmpty();
    } else {
        SaturatingIncrease(quiet_, 1);
        // With a grace of 3, the third move in a row without a clear ends the chain. A chain of 1
        // ends without being reported as lost.
        if (chain_ > 0 && quiet_ >= rules_.chainGrace) {
            result.chainLost = chain_ != 1;
            chain_ = 0;
        }
    }
    result.chain = chain_;

    // Uses the chain as already updated by this move. With default rules, a four-cell piece that
    // clears one line of 8 cells at chain 2 scores 4 + 8 * 10 * 1.25 = 104.
    result.points = Scoring::Points(rules_, result.piece.Shape->Count, Bits::Count(result.clear.swept), lines,
                                    result.chain, result.boardEmptied);
    result.cheer = Scoring::CheerFor(lines, chain_);

    SaturatingIncrease(score_, result.points);
    for (size_t kind = 1; kind <= static_cast<size_t>(Core::Board::GemKinds); ++kind)
        SaturatingIncrease(gems_[kind], result.clear.gems[kind]);
    SaturatingIncrease(iceBroken_, result.clear.iceBroken);

    // The new tray sees the new score (Classic ramp) and the gem kinds still open.
    if (std::none_of(tray_.begin(), tray_.end(), [](const std::optional<Piece>& p) { return p.has_value(); })) {
        Deal(false);
        result.dealt = true;
    }

    // Must follow the deal: with an empty tray AnyFits is false, and the game would be declared
    // stuck.
    Recheck();
    result.outcome = outcome_;
    return result;
}

void Session::Recheck() {
    if (mode_ == Core::Mode::Level) {
        // Goals come before the move limit, so reaching the last goal with the final move wins.
        if (GoalsMet()) {
            outcome_ = Core::Outcome::Won;
            return;
        }
        const int32_t limit = SaturatingAdd(level_->moves, extraMoves_);
        // A limit of 20 with 5 extra moves runs out once 25 moves are made. Without a level limit,
        // extra moves create none.
        if (level_->moves > 0 && limit > 0 && moves_ >= limit) {
            outcome_ = Core::Outcome::OutOfMoves;
            return;
        }
    }
    outcome_ = AnyFits() ? Core::Outcome::Playing : Core::Outcome::Stuck;
}

void Session::Deal(bool fair) {
    DealerSettings settings = mode_ == Core::Mode::Level ? level_->dealer : classic_.At(score_);
    // Changes only the local copy, so the forced fair deal lasts for this tray alone.
    if (fair) settings.fairChance = 1.0f;

    uint32_t kinds = 0;
    float chance = 0.0f;
    if (mode_ == Core::Mode::Level) {
        for (int32_t kind = 1; kind <= Core::Board::GemKinds; ++kind) {
            // One bit per kind still wanted: kinds 1 and 3 give binary 1010. Classic leaves both
            // the mask and the gem chance at 0.
            if (GemsLeft(kind) > 0) kinds |= 1u << kind;
        }
        chance = level_->gemChance;
    }

    const std::array<Piece, Dealer::TraySize> pieces = Dealer::Deal(board_, settings, rng_, chance, kinds);
    for (size_t slot = 0; slot < pieces.size(); ++slot) tray_[slot] = pieces[slot];
}

}  // namespace Rimefold::Core
