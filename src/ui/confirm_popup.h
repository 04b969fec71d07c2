// ConfirmPopup: the generic two-button question. Each question calls at most
// one of its two callbacks, exactly once: OK runs the OK callback, and every
// other way of closing (cancel, close button, backdrop, back key, closing all
// popups) runs the cancel callback.
//
// A choice (ShowChoice) has two answers and a way out: each button runs its own
// action, and every other way of closing runs neither.
//
// A question whose OK throws something away (a game, the session) is asked
// with Tone::Destructive: cancel, the safe choice, becomes the prominent
// button and OK takes the warning look.
#pragma once

#include <functional>
#include <string>

#include "engine/color.h"
#include "platform/event.h"
#include "ui/ui_popup.h"

namespace Rimefold {

class Image;
class Label;
struct Sprite;

class ConfirmPopup : public UIPopup {
public:
    Label* titleLabel = nullptr;
    Label* messageLabel = nullptr;
    Button* okButton = nullptr;
    Button* cancelButton = nullptr;
    Label* okLabel = nullptr;
    Label* cancelLabel = nullptr;
    // The buttons' faces and the looks they take; optional (without them the looks stay as built).
    Image* okFace = nullptr;
    Image* cancelFace = nullptr;
    const Sprite* prominentArt = nullptr;
    const Sprite* plainArt = nullptr;
    const Sprite* warningArt = nullptr;
    Color prominentInk;
    Color plainInk;
    Color warningInk;

    enum class Tone { Plain, Destructive };
    std::function<void()> onOk;
    std::function<void()> onCancel;

    // Texts are already localized; either action may be empty.
    void Show(const std::string& title, const std::string& message, const std::string& ok, const std::string& cancel,
              std::function<void()> okAction, std::function<void()> cancelAction = {}, Tone tone = Tone::Plain);
    // Two answers, each on its own button; the close button, backdrop and back key decline both.
    void ShowChoice(const std::string& title, const std::string& message, const std::string& first,
                    const std::string& second, std::function<void()> firstAction, std::function<void()> secondAction);
    Tone CurrentTone() const { return tone_; }
    bool IsChoice() const { return static_cast<bool>(onSecond_); }

    void OnCreate() override;
    void OnClose() override;

private:
    void Answer(bool ok);
    void Dress(Image* face, Label* label, const Sprite* art, Color ink);

    std::function<void()> onSecond_;
    Subscription okClicked_;
    Subscription cancelClicked_;
    Tone tone_ = Tone::Plain;
};

}  // namespace Rimefold
