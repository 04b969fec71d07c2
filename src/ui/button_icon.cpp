/*
 * Moves a label's left edge aside for an icon, starting from the remembered offset rather than the
 * current one, so repeated calls do not creep.
 */
#include "ui/button_icon.h"

#include <algorithm>
#include <cmath>

#include "engine/label.h"
#include "engine/node.h"

namespace Rimefold {

void ButtonIcon::Show(Node* icon, Label* label, bool on, float& labelLeft) {
    constexpr float Gap = 6.0f;
    if (icon != nullptr) icon->SetActive(on);
    if (label == nullptr) return;
    Node* text = label->GetNode();
    if (std::isnan(labelLeft)) labelLeft = text->OffsetMin().x;
    float left = labelLeft;
    if (on && icon != nullptr) {
        // Position 20, width 30 and pivot 0.5 put the right edge at 35, or 41 with the gap.
        const float iconRight = icon->AnchoredPosition().x + icon->Size().x * (1.0f - icon->Pivot().x) + Gap;
        left = std::max(left, iconRight);
    }
    text->SetOffsetMin({left, text->OffsetMin().y});
    label->wrap = !on;
}

}  // namespace Rimefold
