/*
 * Shows and hides a screen by activating its node and fading its group, with visible_ recording
 * the latest request. Pointer handling switches at once, while the node stays active until a fade
 * out has ended.
 */
#include "ui/ui_screen.h"

#include "engine/group.h"
#include "engine/node.h"
#include "ui/tween_ext.h"

namespace Rimefold {

void UIScreen::OnCreate() { TakeGroup(); }

void UIScreen::TakeGroup() {
    if (group != nullptr) return;
    group = GetNode()->GetComponent<Group>();
    if (group == nullptr) group = GetNode()->AddComponent<Group>();
}

void UIScreen::Show(bool instant) {
    TakeGroup();
    Node* node = GetNode();
    node->SetActive(true);
    visible_ = true;
    node->SetAsLastSibling();
    Tween::Kill(group);
    group->blocksPointers = true;
    group->interactable = true;
    if (instant) {
        group->alpha = 1.0f;
    } else {
        group->alpha = 0.0f;
        TweenExt::TweenAlpha(group, 1.0f, 0.25f, Ease::OutQuad);
    }
    OnShow();
}

void UIScreen::Hide(bool instant) {
    TakeGroup();
    Node* node = GetNode();
    // Both must be false to skip: a node that is active without ever having been shown still gets
    // deactivated.
    if (!visible_ && !node->ActiveSelf()) return;
    visible_ = false;
    group->blocksPointers = false;
    group->interactable = false;
    Tween::Kill(group);
    OnHide();
    if (instant) {
        group->alpha = 0.0f;
        node->SetActive(false);
        return;
    }
    TweenExt::TweenAlpha(group, 0.0f, 0.2f, Ease::OutQuad).OnComplete([this, node] {
        // A screen shown again in the meantime keeps its node.
        if (!visible_) node->SetActive(false);
    });
}

}  // namespace Rimefold
