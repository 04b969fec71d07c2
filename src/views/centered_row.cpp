/*
 * Measures the active children first, then walks from the left edge of the centred group and sets
 * each one's x.
 */
#include "views/centered_row.h"

#include "engine/node.h"

namespace Rimefold {

void CenteredRow::Arrange() {
    Node* row = GetNode();
    float total = 0.0f;
    int shown = 0;
    for (size_t i = 0; i < row->ChildCount(); ++i) {
        const Node* child = row->Child(i);
        if (!child->ActiveSelf()) continue;
        total += child->Size().x;
        ++shown;
    }
    if (shown == 0) return;
    total += spacing * static_cast<float>(shown - 1);
    // Widths 40 and 60 with spacing 10 total 110: x starts at -55 and the centres land at -35 and
    // 25.
    float x = -total / 2.0f;
    for (size_t i = 0; i < row->ChildCount(); ++i) {
        Node* child = row->Child(i);
        if (!child->ActiveSelf()) continue;
        const float w = child->Size().x;
        const Vec2 at{x + w / 2.0f, child->AnchoredPosition().y};
        if (child->AnchoredPosition() != at) child->SetAnchoredPosition(at);
        x += w + spacing;
    }
}

}  // namespace Rimefold
