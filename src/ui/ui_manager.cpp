/*
 * Keeps one current screen and a stack of open popups, and sends the back key to whichever is in
 * front. A screen change first closes the popups, then moves `current_`, and only then hides and
 * shows the screens, so code run by those calls already sees the new screen as current.
 * RegisterOpen and RegisterClosed keep the stack, whose last entry is the top popup. Input
 * blocking is a count shared by its callers; while it is above zero the back key is ignored too.
 */
#include "ui/ui_manager.h"

#include <algorithm>

#include "engine/application.h"
#include "engine/input.h"
#include "engine/node.h"
#include "loc/loc.h"
#include "ui/confirm_popup.h"
#include "ui/toast.h"

namespace Rimefold {

UIManager::~UIManager() {
    // A newer manager may have taken over `instance_` in its OnCreate; the check keeps the older
    // one's destruction from clearing it.
    if (instance_ == this) instance_ = nullptr;
}

void UIManager::OnCreate() {
    instance_ = this;
    for (UIScreen* s : screens) {
        if (s != nullptr) s->GetNode()->SetActive(false);
    }
    for (UIPopup* p : popups) {
        if (p != nullptr) p->GetNode()->SetActive(false);
    }
    if (inputBlocker != nullptr) inputBlocker->SetActive(false);
}

void UIManager::OnUpdate() {
    if (Input::BackPressed()) HandleBack();
}

void UIManager::SwitchTo(UIScreen* screen, bool instant) {
    if (screen == nullptr || screen == current_) return;
    CloseAllPopups();
    UIScreen* old = current_;
    current_ = screen;
    if (old != nullptr) old->Hide(instant);
    screen->Show(instant);
}

void UIManager::RevealScreen(UIScreen* screen) {
    if (screen == nullptr || screen == current_) return;
    CloseAllPopups();
    UIScreen* old = current_;
    current_ = screen;
    screen->Show(true);
    if (old == nullptr) return;
    old->Hide(false);
    old->GetNode()->SetAsLastSibling();
}

void UIManager::CloseAllPopups() {
    // A closing may open another popup (a dismissal that goes home, where coins wait): that one
    // stays open and listed, or it would be drawn with the back key going past it.
    std::vector<UIPopup*> closing;
    // The swap leaves `openStack_` empty, so popups that register or unregister during the walk
    // cannot disturb the iterators over `closing`. With A below B, if closing B reopens A, A is
    // found in `openStack_` again and is skipped.
    closing.swap(openStack_);
    for (auto it = closing.rbegin(); it != closing.rend(); ++it) {
        if (std::find(openStack_.begin(), openStack_.end(), *it) == openStack_.end()) (*it)->CloseInstant();
    }
}

void UIManager::RegisterOpen(UIPopup* popup) {
    // Removing first keeps each popup listed once: with A below B, opening A again gives B below
    // A.
    RegisterClosed(popup);
    openStack_.push_back(popup);
}

void UIManager::RegisterClosed(UIPopup* popup) {
    openStack_.erase(std::remove(openStack_.begin(), openStack_.end(), popup), openStack_.end());
}

void UIManager::Block(bool on) {
    // Stopping at zero keeps a surplus release from cancelling out the next block.
    blockCount_ = on ? blockCount_ + 1 : std::max(0, blockCount_ - 1);
    if (inputBlocker != nullptr) {
        inputBlocker->SetActive(blockCount_ > 0);
        if (blockCount_ > 0) inputBlocker->SetAsLastSibling();
    }
}

void UIManager::ShowToast(const std::string& text, float seconds) { ShowToast(text, seconds, {}, {}); }

void UIManager::ShowToast(const std::string& text, float seconds, const std::string& actionText,
                          std::function<void()> action) {
    if (toast == nullptr) return;
    const bool overScreen = !AnyPopupOpen() && current_ != nullptr;
    toast->PlaceAt(overScreen ? current_->toastSpot : UIScreen::DefaultToastSpot);
    toast->Show(text, seconds, actionText, std::move(action));
}

void UIManager::HandleBack() {
    if (blockCount_ > 0) return;
    if (!openStack_.empty()) {
        openStack_.back()->OnBack();
        return;
    }
    if (current_ != nullptr && current_->OnBack()) return;

    auto* confirm = Get<ConfirmPopup>();
    if (confirm == nullptr) return;
    confirm->Show(
        Loc::Get("quit_title"), Loc::Get("quit_message"), Loc::Get("quit"), Loc::Get("cancel"),
        [] { Application::Quit(); }, {}, ConfirmPopup::Tone::Destructive);
}

std::string UIManager::Describe() const {
    std::string text = current_ != nullptr ? current_->GetNode()->Name() : "(no screen)";
    for (const UIPopup* popup : openStack_) text += " > " + popup->GetNode()->Name();
    return text;
}

}  // namespace Rimefold
