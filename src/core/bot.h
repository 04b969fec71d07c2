// Bot: a headless player. Rates every legal placement of the tray with a fixed evaluation
// of the board it leaves, shortlists the best and prefers one after which the rest of the
// tray can still be placed. Plays through Session::Place like the game screen does.
// Skill below 1 adds noise to the ratings, drawn from the caller's generator (never the
// session's, so the bot does not change what the session deals).
#pragma once

#include <cstdint>

#include "core/bot_move.h"
#include "core/outcome.h"
#include "core/rng.h"
#include "core/session.h"
#include "core/shape.h"

namespace Rimefold::Core {

class Bot {
public:
    static constexpr int32_t Shortlist = 6;  // best-rated moves checked for the rest of the tray

    // The three shapes whose room the rating rewards, looked up once.
    static const Shape* Big3x3();
    static const Shape* Line5h();
    static const Shape* Line5v();

    // Picks a move for game. False when no tray piece fits anywhere; best is then all zeros.
    // With skill 1 or more no noise is added and rng is not advanced. Among equal ratings
    // the lower slot, then the upper-left position, comes first.
    static bool Choose(const Session& game, Rng& rng, BotMove& best, double skill);
    // Plays until the game leaves Playing or has maxMoves moves; returns the outcome then
    // (Playing when the budget ran out).
    static Outcome Play(Session& game, Rng& rng, double skill, int32_t maxMoves);

    // The pieces of the evaluation, public so that level tools and tests can read them.
    // Cells whose clearing serves an open level goal (frozen blocks, needed gems).
    static uint64_t TargetCells(const Session& g);
    // Rating of covering the cells piece on filled; looks only at occupancy, so thick ice
    // counts as cleared.
    static double Rate(uint64_t filled, uint64_t piece, uint64_t targets, bool pieceHasGem);
    // Empty cells with no empty neighbour above, below, left or right.
    static int32_t Holes(uint64_t filled);
    // Side-by-side and stacked cell pairs where one is filled and the other empty.
    static int32_t Edges(uint64_t filled);
};

}  // namespace Rimefold::Core
