/*
 * Opens and closes a popup by fading its group and scaling its panel, while keeping the manager's
 * stack in step. open_ holds the logical state: it changes at once, and the fade only follows it.
 * Both ways of closing share Teardown and differ in whether the node is deactivated after a fade
 * or immediately.
 */
#include "ui/ui_popup.h"

#include "engine/button.h"
#include "engine/group.h"
#include "engine/node.h"
#include "ui/accessibility.h"
#include "ui/tween_ext.h"
#include "ui/ui_feedback.h"
#include "ui/ui_manager.h"

namespace Rimefold {

void UIPopup::OnCreate() {
    TakeGroup();
    if (closeButton != nullptr) closeClicked_ = closeButton->onClick.Subscribe([this] { Close(); });
    if (backgroundButton != nullptr) {
        backgroundClicked_ = backgroundButton->onClick.Subscribe([this] {
            if (closable) Close();
        });
    }
}

void UIPopup::TakeGroup() {
    if (group != nullptr) return;
    group = GetNode()->GetComponent<Group>();
    if (group == nullptr) group = GetNode()->AddComponent<Group>();
}

bool UIPopup::OnBack() {
    if (closable) Close();
    return true;
}

void UIPopup::Open() {
    // Repeated here so that opening does not depend on OnCreate having run.
    TakeGroup();
    Node* node = GetNode();
    node->SetActive(true);
    node->SetAsLastSibling();

    open_ = true;
    if (UIManager* manager = UIManager::Instance()) manager->RegisterOpen(this);

    Tween::Kill(group);
    group->alpha = 0.0f;
    group->blocksPointers = true;
    group->interactable = true;
    TweenExt::TweenAlpha(group, 1.0f, 0.18f, Ease::OutQuad);

    if (panel != nullptr) {
        Tween::Kill(panel);
        // With reduced motion the panel fades in where it stands.
        const bool still = Accessibility::ReducedMotion();
        panel->SetLocalScale(still ? 1.0f : 0.8f);
        if (!still) TweenExt::TweenScale(panel, 1.0f, 0.32f, Ease::OutBack);
    }
    UIFeedback::Play(Sfx::Popup, 1.0f, 0.8f);
    OnOpen();
}

void UIPopup::Close() {
    if (!open_) return;
    // Has to come before the new tweens, because Teardown kills those on the group and the panel.
    Teardown();
    Node* node = GetNode();
    TweenExt::TweenAlpha(group, 0.0f, 0.15f, Ease::OutQuad).OnComplete([this, node] {
        // If the popup has been opened again by now, open_ is true and the node stays active.
        if (!open_) node->SetActive(false);
    });
    if (panel != nullptr && !Accessibility::ReducedMotion()) TweenExt::TweenScale(panel, 0.9f, 0.15f, Ease::InQuad);
    OnClose();
}

void UIPopup::CloseInstant() {
    if (!open_) return;
    Teardown();
    GetNode()->SetActive(false);
    OnClose();
}

void UIPopup::Teardown() {
    open_ = false;
    if (UIManager* manager = UIManager::Instance()) manager->RegisterClosed(this);
    // Pointers are cut off before the fade, so a second tap on the closing popup cannot press its
    // buttons.
    group->blocksPointers = false;
    group->interactable = false;
    Tween::Kill(group);
    if (panel != nullptr) Tween::Kill(panel);
}

}  // namespace Rimefold
