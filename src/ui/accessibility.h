// Accessibility: the two switches for players who see colour differently or are
// bothered by motion, kept in the player record and read afresh on every call.
//
// - Colour-blind marks: every block carries a small white shape of its tone (circle,
//   triangle, star, plus, square, heart, hexagon), in every skin, wherever a block
//   is drawn (views/block_sprite.h makes the marked pictures).
// - Reduced motion: shakes, spins, confetti, idle wobbles and the map's slide are
//   dropped, and pop-in bounces become plain appearances; the game still shows
//   every change, without the movement.
//
// Changing either announces Changed (and, for the marks, Themes::Changed, so every
// view that redraws for a new skin redraws its blocks at once).
#pragma once

#include "platform/event.h"

namespace Rimefold {

class Accessibility {
public:
    static inline Event<> Changed;

    static bool ColorBlindMarks();
    static bool ReducedMotion();
    // Stores the switch, saves the record and announces the change.
    static void SetColorBlindMarks(bool on);
    static void SetReducedMotion(bool on);
};

}  // namespace Rimefold
