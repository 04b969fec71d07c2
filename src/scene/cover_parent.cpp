/*
 * Sizes the node to cover its parent, working only when the parent's size or the picture's natural
 * size has changed.
 */
#include "scene/cover_parent.h"

#include <algorithm>

#include "engine/image.h"
#include "engine/node.h"

namespace Rimefold {

void CoverParent::OnCreate() {
    if (image == nullptr) image = GetNode()->GetComponent<Image>();
    OnLateUpdate();
}

void CoverParent::OnLateUpdate() {
    Node* node = GetNode();
    const Node* parent = node->Parent();
    if (parent == nullptr || image == nullptr || image->sprite == nullptr) return;
    const Vec2 area = parent->Size();
    const Vec2 natural = image->sprite->naturalSize;
    if (area == lastParent_ && natural == lastNatural_) return;
    lastParent_ = area;
    lastNatural_ = natural;
    if (natural.x <= 0 || natural.y <= 0) return;
    // The larger ratio wins: a 1000 x 1000 picture in a 1080 x 1920 parent scales by 1.92 to 1920
    // x 1920, losing 420 units at each side.
    const float scale = std::max(area.x / natural.x, area.y / natural.y);
    node->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    node->SetAnchoredPosition({0, 0});
    node->SetSize(natural * scale);
}

}  // namespace Rimefold
