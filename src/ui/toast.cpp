/*
 * Shows one message at a time by driving a box's active flag, alpha and scale with tweens. Show
 * fills the box, starts the fade-in and a delay on the box; that delay, or a tap on the action
 * button, leads to Hide, which fades the group out and then deactivates the box.
 */
#include "ui/toast.h"

#include "engine/button.h"
#include "engine/group.h"
#include "engine/label.h"
#include "engine/node.h"
#include "ui/tween_ext.h"

namespace Rimefold {

void Toast::TakeGroup() {
    if (group != nullptr || box == nullptr) return;
    group = box->GetComponent<Group>();
    if (group == nullptr) group = box->AddComponent<Group>();
    group->blocksPointers = false;  // a message never eats a tap meant for the screen
}

void Toast::OnCreate() {
    TakeGroup();
    if (actionButton != nullptr) actionClicked_ = actionButton->onClick.Subscribe([this] { RunAction(); });
    // A toast raised while the scene was being built must survive its creation.
    if (shown_ || box == nullptr) return;
    group->alpha = 0.0f;
    box->SetActive(false);
}

void Toast::PlaceAt(float fromTop) {
    if (box == nullptr) return;
    box->SetAnchors({0.5f, 1}, {0.5f, 1});
    box->SetAnchoredPosition({0, -fromTop});
}

// Still true during the 0.25 second fade-out, as the box is deactivated only when that ends.
bool Toast::IsShowing() const { return box != nullptr && box->ActiveSelf(); }

void Toast::Show(const std::string& text, float seconds) { Show(text, seconds, {}, {}); }

void Toast::Show(const std::string& text, float seconds, const std::string& actionText, std::function<void()> action) {
    if (box == nullptr) return;
    TakeGroup();
    action_ = std::move(action);
    const bool withAction = static_cast<bool>(action_) && actionButton != nullptr;
    if (actionButton != nullptr) actionButton->GetNode()->SetActive(withAction);
    if (actionLabel != nullptr) actionLabel->text = actionText;
    if (textArea != nullptr) {
        textArea->SetOffsetMax({-(withAction ? textInsetAction : textInset), textArea->OffsetMax().y});
    }
    group->blocksPointers = withAction;
    shown_ = true;
    box->SetActive(true);
    box->SetAsLastSibling();
    if (label != nullptr) label->text = text;

    // A fade-out still running from the last message must die here, or its completion would
    // deactivate the box under the new one.
    Tween::Kill(group);
    Tween::Kill(box);
    hideTween.Kill();

    group->alpha = 0.0f;
    box->SetLocalScale(0.85f);
    TweenExt::TweenAlpha(group, 1.0f, 0.2f, Ease::OutQuad);
    TweenExt::TweenScale(box, 1.0f, 0.3f, Ease::OutBack);

    // The wait counts from this call, fade-in included: with 3 seconds the fade-out starts at 3
    // and ends near 3.25.
    hideTween = Tween::Delay(box, seconds, [this] { Hide(); });
}

void Toast::Hide() {
    // Once it starts to fade, the action is gone and taps pass through again.
    action_ = nullptr;
    group->blocksPointers = false;
    Node* shownBox = box;
    TweenExt::TweenAlpha(group, 0.0f, 0.25f, Ease::OutQuad).OnComplete([shownBox] { shownBox->SetActive(false); });
}

void Toast::RunAction() {
    if (!action_) return;
    // Taken out first so a second tap finds nothing to run.
    std::function<void()> action = std::move(action_);
    action_ = nullptr;
    hideTween.Kill();
    Tween::Kill(group);
    Hide();
    // Runs last, so a toast the action shows replaces the fade-out instead of being hidden by it.
    action();
}

}  // namespace Rimefold
