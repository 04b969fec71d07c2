/*
 * Builds a two-option segmented control from back to front: the track, the sliding highlight, then
 * each option with its caption. The control is handed every node, and the caller is left to fill
 * the captions.
 */
#include "scene/tab_strip.h"

#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"
#include "scene/style.h"
#include "ui/segmented_control.h"
#include "ui/stretchable_svg.h"

namespace Rimefold {

SegmentedControl* AddTabStrip(Node* panel, float y, const std::array<const char*, 2>& names) {
    constexpr Vec2 trackSize{820, 112};
    constexpr Vec2 optionSize{404, 92};
    Node* bar = Style::Place(panel, "Tabs", {0.5f, 1}, {0, y}, trackSize);
    Style::AddImage(bar, StretchedArt("segment_track", trackSize));
    auto* tabs = bar->AddComponent<SegmentedControl>();
    tabs->normalText = Style::InkSoft;
    tabs->selectedText = Style::GoldInk;
    Node* highlight = Style::Place(bar, "Highlight", {0.5f, 0.5f}, {0, 2}, optionSize);
    Style::AddImage(highlight, StretchedArt("segment_highlight", optionSize));
    tabs->highlight = highlight;
    for (size_t i = 0; i < names.size(); ++i) {
        // The centres lie at -203 and +203, so options 404 wide leave 2 units between them and 5
        // at each end of the 820 track.
        const float x = (static_cast<float>(i) - 0.5f) * (optionSize.x + 2);
        Node* option = Style::Place(bar, names[i], {0.5f, 0.5f}, {x, 2}, optionSize);
        // Fully transparent: it is there to catch the pointer for the button.
        Style::AddImage(option, nullptr, true)->color = Style::Clear;
        tabs->options.push_back(option->AddComponent<Button>());
        Node* text = Style::Fill(option, "Caption");
        text->SetOffsetMin({18, 8});
        text->SetOffsetMax({-18, -4});
        tabs->labels.push_back(Style::AddLabel(text, "Label", "", {40, tabs->normalText}));
    }
    return tabs;
}

}  // namespace Rimefold
