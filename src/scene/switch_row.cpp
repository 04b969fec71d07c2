/*
 * Builds one settings line: a caption that follows the language on the left and a switch on the
 * right, returned for the caller to wire up.
 */
#include "scene/switch_row.h"

#include <utility>

#include "engine/node.h"
#include "scene/style.h"
#include "ui/toggle_switch.h"

namespace Rimefold {

ToggleSwitch* AddSwitchRow(Node* card, std::string name, std::string key, float y, Vec2 size) {
    Node* row = Style::Place(card, std::move(name), {0.5f, 1}, {0, y}, size);
    Node* caption = Style::Fill(row, "Caption");
    // Stops the caption 168 + 30 = 198 short of the right edge, so a row 680 wide leaves it 482
    // and long translations shrink before they reach the switch.
    caption->SetOffsetMax({-SwitchSize.x - 30, 0});
    Style::AddKeyLabel(caption, "Text", std::move(key), {Style::BodySize + 4, Style::Ink, TextAlign::Left});
    Node* sw = Style::Place(row, "Switch", {1, 0.5f}, {-SwitchSize.x / 2, 0}, SwitchSize);
    auto* toggle = sw->AddComponent<ToggleSwitch>();
    toggle->onSprite = Style::UiArt("toggle_on");
    toggle->offSprite = Style::UiArt("toggle_off");
    // Uses offSprite, so that must be set first; the track starts with the off picture and is the
    // row's pointer target.
    toggle->track = Style::AddImage(sw, toggle->offSprite, true);
    toggle->knob = Style::Place(sw, "Knob", {0.5f, 0.5f}, {0, 0}, {88, 88});
    // An 88 knob centred on a 168 track has 40 free on each side, so the travel has to stay below
    // that.
    toggle->knobTravel = 36;
    Style::AddImage(toggle->knob, Style::UiArt("toggle_knob"));
    return toggle;
}

}  // namespace Rimefold
