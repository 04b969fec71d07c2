// HelpDemo: a looping demonstration of moves on a mini board, for the help.
//
// A finger takes a piece from below the board and drops it where the script
// says; the board then clears full lines by the game's own rules (gems go,
// ice cracks and breaks). A move to a place where the piece does not fit is
// refused: the piece slides back and the badge says why. After the last move
// the board starts again. Runs only while enabled; every step is a tween on
// unscaled time, so a paused game does not freeze it.
//
// The scene sets every reference and the script before the node is first
// enabled; the badge and the goal chip are optional.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/board.h"
#include "engine/behaviour.h"
#include "engine/geometry.h"
#include "platform/event.h"

namespace Rimefold {

class Label;
class MiniBoardView;
class Node;
class PieceView;

struct HelpMove {
    std::string_view shape;  // catalogue id, e.g. "ell-0"
    uint8_t tone = 0;
    int32_t row = 0;  // where the shape's top-left cell goes
    int32_t col = 0;
    std::string_view badgeKey = {};  // shown once the move lands or is refused; empty: none
    int32_t badgeNumber = 0;         // fills {0} of the badge's text when above 0
};

struct HelpScript {
    std::string_view layout;  // the starting board, in the levels' layout letters
    std::span<const HelpMove> moves;
};

// What a goal chip beside the tray counts down, as a level's goal panel does.
enum class HelpGoal { None, Gems, Ice };

class HelpDemo : public Behaviour {
public:
    MiniBoardView* board = nullptr;
    PieceView* piece = nullptr;  // a sibling of the board, drawn above it
    Node* hand = nullptr;        // the finger, drawn above the piece
    Node* badge = nullptr;       // optional: a tag over the board that pops up with a move's word
    Label* badgeText = nullptr;  // on the badge
    HelpGoal goal = HelpGoal::None;
    Node* goalChip = nullptr;    // with a goal: punched when its count drops
    Label* goalCount = nullptr;  // with a goal: what is left on the board
    Node* goalTick = nullptr;    // optional: shown once nothing is left
    Vec2 trayPosition{};         // where a piece waits, in the demo node's space
    float trayScale = 0.7f;
    HelpScript script;

    void OnEnable() override;
    void OnDisable() override;

    // The board as the script has brought it so far.
    const Core::Board& Board() const { return board_; }
    // Moves done since the last restart.
    int32_t MovesDone() const { return static_cast<int32_t>(next_); }
    // Gems or frozen blocks left on the board, by `goal`; 0 without a goal.
    int32_t GoalLeft() const;

private:
    void Restart();
    void StopTweens();
    void TakePiece();
    void Drop();
    void Refuse();
    void Land(const HelpMove& move);
    void WordBadges();
    void ShowBadge(size_t move);
    void ShowGoal(bool punch);
    void After(float seconds, void (HelpDemo::*step)());
    void Render(const Core::Board& b);
    Vec2 CellsCentre(int32_t row, int32_t col, int32_t width, int32_t height) const;
    float Cell() const;

    Core::Board board_;
    size_t next_ = 0;  // the move being played
    // Each move's badge text in the current language, worded once, not at every move.
    std::vector<std::string> badges_;
    Subscription languageChanged_;
};

}  // namespace Rimefold
