// ConfirmPopup: the generic two-button question. Each question calls at most
// one of its two callbacks, exactly once: OK runs the OK callback, and every
// other way of closing (cancel, close button, backdrop, back key, closing all
// popups) runs the cancel callback.
#pragma once

#include <functional>
#include <string>

#include "platform/event.h"
#include "ui/ui_popup.h"

namespace Rimefold {

class Label;

class ConfirmPopup : public UIPopup {
public:
    Label* titleLabel = nullptr;
    Label* messageLabel = nullptr;
    Button* okButton = nullptr;
    Button* cancelButton = nullptr;
    Label* okLabel = nullptr;
    Label* cancelLabel = nullptr;
    std::function<void()> onOk;
    std::function<void()> onCancel;

    // Texts are already localized; either action may be empty.
    void Show(const std::string& title, const std::string& message, const std::string& ok, const std::string& cancel,
              std::function<void()> okAction, std::function<void()> cancelAction = {});

    void OnCreate() override;
    void OnClose() override;

private:
    void Answer(bool ok);

    Subscription okClicked_;
    Subscription cancelClicked_;
};

}  // namespace Rimefold
