/*
 * Shows a message by activating the box, fading and scaling it in, and starting a timer whose end
 * fades the group out and then deactivates the box.
 */
#include "ui/toast.h"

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
    // A toast raised while the scene was being built must survive its creation.
    if (shown_ || box == nullptr) return;
    group->alpha = 0.0f;
    box->SetActive(false);
}

bool Toast::IsShowing() const { return box != nullptr && box->ActiveSelf(); }

void Toast::Show(const std::string& text, float seconds) {
    if (box == nullptr) return;
    TakeGroup();
    shown_ = true;
    box->SetActive(true);
    box->SetAsLastSibling();
    if (label != nullptr) label->text = text;

    // A fade-out still running on the group must be stopped first: its completion would deactivate
    // the box under the new message.
    Tween::Kill(group);
    Tween::Kill(box);
    hideTween.Kill();

    group->alpha = 0.0f;
    box->SetLocalScale(0.85f);
    TweenExt::TweenAlpha(group, 1.0f, 0.2f, Ease::OutQuad);
    TweenExt::TweenScale(box, 1.0f, 0.3f, Ease::OutBack);

    Node* shownBox = box;
    Group* shownGroup = group;
    // The wait counts from the call, fade-in included: with 2 seconds the box starts to fade at 2
    // and is gone at about 2.25.
    hideTween = Tween::Delay(box, seconds, [shownBox, shownGroup] {
        TweenExt::TweenAlpha(shownGroup, 0.0f, 0.25f, Ease::OutQuad).OnComplete([shownBox] {
            shownBox->SetActive(false);
        });
    });
}

}  // namespace Rimefold
