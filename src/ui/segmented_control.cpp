/*
 * Keeps one selected index and makes the highlight and label colours match it. Taps and calls from
 * code both go through Select, which stores the index, places or slides the highlight, recolours
 * the labels and only then raises the event.
 */
#include "ui/segmented_control.h"

#include "engine/button.h"
#include "engine/label.h"
#include "engine/node.h"
#include "ui/tween_ext.h"

namespace Rimefold {

void SegmentedControl::OnCreate() {
    // Drops earlier subscriptions, so running this again does not make one tap count twice.
    clicks_.clear();
    for (size_t i = 0; i < options.size(); ++i) {
        if (options[i] == nullptr) continue;
        // The index is the position in options, so a null entry is skipped without renumbering the
        // segments after it.
        const int index = static_cast<int>(i);
        clicks_.push_back(options[i]->onClick.Subscribe([this, index] { Select(index, true, false); }));
    }
}

void SegmentedControl::Select(int index, bool notify, bool instant) {
    if (index < 0 || index >= static_cast<int>(options.size())) return;
    const int previous = selected_;
    selected_ = index;

    const Button* option = options[static_cast<size_t>(index)];
    if (highlight != nullptr && option != nullptr) {
        // A slide still running would keep writing its old target over the new placement.
        Tween::Kill(highlight);
        const Node* target = option->GetNode();
        const Vec2 toPos = target->AnchoredPosition();
        const float toWidth = target->Size().x;
        Node* h = highlight;
        if (!instant && GetNode()->ActiveInHierarchy()) {
            const Vec2 fromPos = h->AnchoredPosition();
            const float fromWidth = h->Size().x;
            Tween::To(h, 0.22f, [h, fromPos, toPos, fromWidth, toWidth](float k) {
                // OutBack takes k above 1, so the highlight overshoots: from 0 to 100, k = 1.1
                // gives 110 before it settles.
                h->SetAnchoredPosition(fromPos + (toPos - fromPos) * k);
                h->SetSize({fromWidth + (toWidth - fromWidth) * k, h->Size().y});
            }).SetEase(Ease::OutBack);
        } else {
            h->SetAnchoredPosition(toPos);
            h->SetSize({toWidth, h->Size().y});
        }
    }

    for (size_t i = 0; i < labels.size(); ++i) {
        if (labels[i] != nullptr) labels[i]->color = static_cast<int>(i) == index ? selectedText : normalText;
    }
    // Choosing the same segment again refreshes the visuals but raises nothing. Handlers already
    // see the new index through Selected.
    if (index != previous && notify) Changed.Raise(index);
}

void SegmentedControl::SetInteractable(int index, bool on) {
    if (index < 0 || index >= static_cast<int>(options.size())) return;
    if (Button* b = options[static_cast<size_t>(index)]) b->interactable = on;
}

void SegmentedControl::SetLabel(int index, const std::string& text) {
    if (index < 0 || index >= static_cast<int>(labels.size())) return;
    if (Label* l = labels[static_cast<size_t>(index)]) l->text = text;
}

}  // namespace Rimefold
