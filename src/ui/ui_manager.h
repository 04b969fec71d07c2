// UIManager: the one object that knows every screen and popup of the scene.
//
// It switches screens with a fade (one is current), keeps the stack of open
// popups, answers the back key (the top popup first, then the current screen,
// then a quit question), blocks input while the game waits for an outside
// service, and shows toasts.
//
// The scene builder fills `screens`, `popups`, `toast` and `inputBlocker`
// before the first frame; on creation the manager becomes Instance() (taking
// it over from any earlier one) and deactivates all of them. No screen is
// current until the first Show<T>.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "platform/log.h"
#include "ui/type_name.h"
#include "ui/ui_popup.h"
#include "ui/ui_screen.h"

namespace Rimefold {

class Node;
class Toast;

class UIManager : public Behaviour {
public:
    // The live manager, or null.
    static UIManager* Instance() { return instance_; }

    std::vector<UIScreen*> screens;
    std::vector<UIPopup*> popups;
    Toast* toast = nullptr;        // may be null: toasts are then silent
    Node* inputBlocker = nullptr;  // a full-screen pointer catcher; may be null

    ~UIManager() override;

    // The first registered screen of type T (or derived), else null with an error logged.
    template <typename T>
    T* Screen() const {
        for (UIScreen* s : screens) {
            if (auto* t = dynamic_cast<T*>(s)) return t;
        }
        Log::Error("[UI] Screen " + TypeName<T>() + " is not registered in the UIManager");
        return nullptr;
    }

    // The first registered popup of type T (or derived), else null with an error logged.
    template <typename T>
    T* Get() const {
        for (UIPopup* p : popups) {
            if (auto* t = dynamic_cast<T*>(p)) return t;
        }
        Log::Error("[UI] Popup " + TypeName<T>() + " is not registered in the UIManager");
        return nullptr;
    }

    // Makes the screen of type T current. For the current screen nothing
    // changes (open popups stay); for another one every popup closes at once first.
    template <typename T>
    T* Show(bool instant = false) {
        T* s = Screen<T>();
        SwitchTo(s, instant);
        return s;
    }

    // Makes the screen of type T current at once, beneath the old one, which fades
    // away over it: the new screen answers from its first frame.
    template <typename T>
    T* Reveal() {
        T* s = Screen<T>();
        RevealScreen(s);
        return s;
    }

    template <typename T>
    bool IsOpen() const {
        for (UIPopup* p : openStack_) {
            if (dynamic_cast<T*>(p) != nullptr) return true;
        }
        return false;
    }

    UIScreen* Current() const { return current_; }
    bool AnyPopupOpen() const { return !openStack_.empty(); }
    // Open popups, the top last.
    const std::vector<UIPopup*>& OpenStack() const { return openStack_; }
    // The current screen and the open popups by node name, the top last
    // ("Home > SettingsPopup"): what a frame log says is on screen.
    std::string Describe() const;

    // Closes every open popup at once, from the top down, without animation; one that a
    // closing opens (a dismissal that goes home, say) stays open.
    void CloseAllPopups();
    // For UIPopup only.
    void RegisterOpen(UIPopup* popup);
    void RegisterClosed(UIPopup* popup);

    // Blocks (true) or releases (false) input; calls must be paired. The
    // blocker is active exactly while some caller blocks.
    void Block(bool on);
    int BlockCount() const { return blockCount_; }

    // Shows already localized text for `seconds`; a new toast replaces the old.
    void ShowToast(const std::string& text, float seconds = 2.0f);
    // A toast with an action button (see Toast).
    void ShowToast(const std::string& text, float seconds, const std::string& actionText, std::function<void()> action);

    // The back key: also polled every frame.
    void HandleBack();

    void OnCreate() override;
    void OnUpdate() override;

private:
    void SwitchTo(UIScreen* screen, bool instant);
    void RevealScreen(UIScreen* screen);

    static inline UIManager* instance_ = nullptr;

    std::vector<UIPopup*> openStack_;
    UIScreen* current_ = nullptr;
    int blockCount_ = 0;
};

}  // namespace Rimefold
