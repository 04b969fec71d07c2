// LevelStartPopup: a level before it is played: its number, the hard tag of
// every tenth level, a miniature of the starting layout, the goals in words
// ("Collect 12", "Break all ice", "Score 150"), the move limit and the play
// button. The shown rows stack under the miniature and the panel closes
// around them, so no goal the level lacks leaves a hole.
//
// The scene sets every reference and `nav` before the first frame; `preview`
// is optional.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/event.h"
#include "ui/ui_popup.h"

namespace Rimefold {

class Button;
class Label;
class MiniBoardView;
class Navigator;
class Node;

class LevelStartPopup : public UIPopup {
public:
    // The goal rows in order: gems of kind 1, 2 and 3, ice to break, target score.
    static constexpr int32_t GoalRows = 5;

    Label* titleLabel = nullptr;
    Node* hardTag = nullptr;
    MiniBoardView* preview = nullptr;
    std::array<Node*, GoalRows> goalRows{};
    std::array<Label*, GoalRows> goalCounts{};  // the goal in words
    Node* movesRow = nullptr;
    Label* movesLabel = nullptr;
    Button* playButton = nullptr;
    int32_t level = 0;

    Navigator* nav = nullptr;  // playLevel starts the game
    // Runs a frame after the popup closed without starting the level; may be empty.
    std::function<void()> dismissed;

    // Fills and opens the popup for level `number`; a number the configuration
    // lacks opens nothing.
    void Show(int32_t number);

    void OnCreate() override;
    void OnClose() override;

private:
    void Play();
    // Stacks the shown goal rows and the moves row, and fits the panel to them.
    void PlaceRows();

    bool starting_ = false;
    Subscription playClicked_;
    float baseHeight_ = 0.0f;  // the panel's height as built: room for one row
};

}  // namespace Rimefold
