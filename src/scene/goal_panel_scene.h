// The goal panel's nodes and look: a frosted card holding one centred row of
// the moves badge, the goal chips (gems and ice) and the score goal with its bar.
#pragma once

namespace Rimefold {

class GoalPanel;
class Node;

// A "Goals" child of `parent`, centred, 1000 x 200 units: place it and scale it
// (its art is drawn for that size), do not resize it. Starts inactive; Bind shows it in levels.
GoalPanel* BuildGoalPanel(Node& parent);

}  // namespace Rimefold
