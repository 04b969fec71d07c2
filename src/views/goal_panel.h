// GoalPanel: the strip above the board in a level: one chip per gem kind to
// collect and one for ice, each with the number still missing or a tick, a bar
// toward the target score and the moves left (red when few remain). Hidden in
// Classic games. Flying goal pictures head for ChipWorld and Punch the chip on
// arrival.
#pragma once

#include <array>

#include "core/session.h"
#include "engine/behaviour.h"
#include "engine/geometry.h"

namespace Rimefold {

class Image;
class Label;
class Node;

class GoalPanel : public Behaviour {
public:
    struct Chip {
        Node* root = nullptr;   // active only when the goal exists
        Image* icon = nullptr;  // may be null; target of flying pictures and of the punch
        Label* count = nullptr; // the number still missing
        Node* done = nullptr;   // may be null; the tick shown once nothing is missing
    };
    static constexpr int IceKind = 4;  // goal kinds 1 to 3 are the gem kinds
    static constexpr int FewMoves = 4; // fewer moves left than this show in red

    // Scene settings. Chips 0 to 2 are gem kinds 1 to 3, chip 3 is ice.
    std::array<Chip, 4> chips{};
    Node* scoreGoal = nullptr;
    Label* scoreTarget = nullptr;
    Image* scoreBar = nullptr;  // a filled image
    Node* movesBox = nullptr;
    Label* movesLabel = nullptr;

    // The session stays owned by the caller; refreshes without animation.
    void Bind(const Core::Session* s);
    // Redraws everything from the session; deactivates the panel outside levels.
    void Refresh(bool animate = true);
    // World position of the icon of goal kind 1 to 4 (clamped); the panel's own
    // position when that chip has no icon.
    Vec3 ChipWorld(int kind) const;
    void Punch(int kind);
    static void SetChip(Chip& c, bool used, int left);

private:
    const Chip& ChipFor(int kind) const;

    const Core::Session* session_ = nullptr;
    int lastMoves_ = -1;
};

}  // namespace Rimefold
