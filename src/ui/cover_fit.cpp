/*
 * Sizes a node each late update so that its sprite covers the parent, following changes of parent
 * size or sprite.
 */
#include "ui/cover_fit.h"

#include <algorithm>

#include "engine/image.h"
#include "engine/node.h"

namespace Rimefold {

void CoverFit::OnCreate() {
    if (image == nullptr) image = GetNode()->GetComponent<Image>();
    Apply();
}

void CoverFit::Apply() {
    Node* node = GetNode();
    const Node* parent = node->Parent();
    const Sprite* sprite = image != nullptr ? image->sprite : nullptr;
    // Sizes of zero or less are caught here, before the divisions below.
    if (parent == nullptr || sprite == nullptr || sprite->naturalSize.x <= 0.0f || sprite->naturalSize.y <= 0.0f) {
        node->StretchToParent();
        return;
    }
    const Vec2 room = parent->Size();
    const Vec2 natural = sprite->naturalSize;
    // The larger ratio covers both axes: a 1000x1000 sprite in 1080x1920 scales by 1.92 and
    // overhangs 420 at each side.
    const float scale = std::max(room.x / natural.x, room.y / natural.y);
    node->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    node->SetAnchoredPosition({0.0f, 0.0f});
    node->SetSizeDelta(natural * scale);
}

}  // namespace Rimefold
