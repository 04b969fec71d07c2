// SegmentedControl: a row of tabs with a highlight that slides to the chosen
// one. Selecting from code is silent and immediate by default; a tap animates
// and announces the change.
//
// The highlight must share its parent with the option buttons: it takes the
// selected button's anchored position and width (keeping its own height).
#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/color.h"
#include "platform/event.h"

namespace Rimefold {

class Button;
class Label;
class Node;

class SegmentedControl : public Behaviour {
public:
    std::vector<Button*> options;   // one per segment
    std::vector<Label*> labels;     // by segment; may be shorter, entries may be null
    Node* highlight = nullptr;      // may be null
    Color selectedText = Color::FromRgb8(74, 36, 0);
    Color normalText = Color::FromRgb8(90, 70, 160);

    Event<int> Changed;

    // −1 before the first selection.
    int Selected() const { return selected_; }

    // Out-of-range indices are ignored. Changed is raised only with notify and
    // only when the index differs from the previous one.
    void Select(int index, bool notify = false, bool instant = true);
    void SetInteractable(int index, bool on);
    void SetLabel(int index, const std::string& text);

    void OnCreate() override;

private:
    std::vector<Subscription> clicks_;
    int selected_ = -1;
};

}  // namespace Rimefold
