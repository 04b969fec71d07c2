/*
 * Asks a question with two buttons and runs the callback that belongs to the answer. Show sets
 * texts, looks and callbacks and opens the popup; ShowChoice builds on it for two equal choices
 * plus a close button. A button goes through Answer, while closing in another way reaches OnClose
 * with the callbacks still set and counts as cancel. Both empty the stored callbacks before
 * running one, so a question is answered at most once.
 */
#include "ui/confirm_popup.h"

#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"

namespace Rimefold {
namespace {

void SetText(Label* label, const std::string& text) {
    if (label != nullptr) label->text = text;
}

}  // namespace

void ConfirmPopup::OnCreate() {
    UIPopup::OnCreate();
    if (okButton != nullptr) okClicked_ = okButton->onClick.Subscribe([this] { Answer(true); });
    if (cancelButton != nullptr) cancelClicked_ = cancelButton->onClick.Subscribe([this] { Answer(false); });
}

void ConfirmPopup::Show(const std::string& title, const std::string& message, const std::string& ok,
                        const std::string& cancel, std::function<void()> okAction, std::function<void()> cancelAction,
                        Tone tone) {
    tone_ = tone;
    const bool destructive = tone == Tone::Destructive;
    // Set at every Show because the popup is reused: a destructive question gives ok the warning
    // look and cancel the prominent one, and the next plain question must undo that.
    Dress(okFace, okLabel, destructive ? warningArt : prominentArt, destructive ? warningInk : prominentInk);
    Dress(cancelFace, cancelLabel, destructive ? prominentArt : plainArt, destructive ? prominentInk : plainInk);
    SetText(titleLabel, title);
    SetText(messageLabel, message);
    SetText(okLabel, ok);
    SetText(cancelLabel, cancel);
    onOk = std::move(okAction);
    onCancel = std::move(cancelAction);
    onSecond_ = nullptr;
    if (closeButton != nullptr) closeButton->GetNode()->SetActive(false);
    Open();
}

void ConfirmPopup::ShowChoice(const std::string& title, const std::string& message, const std::string& first,
                              const std::string& second, std::function<void()> firstAction,
                              std::function<void()> secondAction) {
    Show(title, message, first, second, std::move(firstAction));
    // Must follow Show, which clears the second action and hides the close button. Closing with
    // that button runs neither choice, as OnClose drops both.
    onSecond_ = std::move(secondAction);
    if (closeButton != nullptr) closeButton->GetNode()->SetActive(true);
}

void ConfirmPopup::Dress(Image* face, Label* label, const Sprite* art, Color ink) {
    // Without new art the ink stays too, so a label keeps the colour that suits its old
    // background.
    if (face == nullptr || art == nullptr) return;
    face->sprite = art;
    if (label != nullptr) label->color = ink;
}

void ConfirmPopup::Answer(bool ok) {
    // The second action takes the place of cancel when there is one.
    std::function<void()> action = ok ? std::move(onOk) : onSecond_ ? std::move(onSecond_) : std::move(onCancel);
    // Cleared before Close, or OnClose would find the cancel action and run it even after an ok. A
    // moved-from function has no guaranteed state, hence the explicit nulls.
    onOk = nullptr;
    onCancel = nullptr;
    onSecond_ = nullptr;
    Close();
    // Runs after Close, so an action may show this popup again without its new question being
    // closed or its callbacks wiped.
    if (action) action();
}

void ConfirmPopup::OnClose() {
    std::function<void()> cancel = std::move(onCancel);
    onOk = nullptr;
    onCancel = nullptr;
    onSecond_ = nullptr;
    if (cancel) cancel();
}

}  // namespace Rimefold
