/*
 * Asks a question with two answers, dressing the buttons by tone and holding the two callbacks
 * until one is used. Show fills everything in before opening; a button press goes through Answer,
 * and other closings through OnClose. Both empty the stored callbacks before calling out.
 */
#include "ui/confirm_popup.h"

#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"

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
                        const std::string& cancel, std::function<void()> okAction,
                        std::function<void()> cancelAction, Tone tone) {
    tone_ = tone;
    const bool destructive = tone == Tone::Destructive;
    Dress(okFace, okLabel, destructive ? warningArt : prominentArt, destructive ? warningInk : prominentInk);
    Dress(cancelFace, cancelLabel, destructive ? prominentArt : plainArt, destructive ? prominentInk : plainInk);
    SetText(titleLabel, title);
    SetText(messageLabel, message);
    SetText(okLabel, ok);
    SetText(cancelLabel, cancel);
    onOk = std::move(okAction);
    onCancel = std::move(cancelAction);
    Open();
}

void ConfirmPopup::Dress(Image* face, Label* label, const Sprite* art, Color ink) {
    // Without art the ink is left alone too, so a face and its text colour change together.
    if (face == nullptr || art == nullptr) return;
    face->sprite = art;
    if (label != nullptr) label->color = ink;
}

void ConfirmPopup::Answer(bool ok) {
    // Taken out and cleared before Close, or OnClose would find the cancel callback and run it
    // after an OK.
    std::function<void()> action = ok ? std::move(onOk) : std::move(onCancel);
    onOk = nullptr;
    onCancel = nullptr;
    Close();
    if (action) action();
}

void ConfirmPopup::OnClose() {
    // Held locally so that the callback may call Show again without its new callbacks being wiped
    // afterwards.
    std::function<void()> cancel = std::move(onCancel);
    onOk = nullptr;
    onCancel = nullptr;
    if (cancel) cancel();
}

}  // namespace Rimefold
