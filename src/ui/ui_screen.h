// UIScreen: the base of every full-screen screen. Exactly one screen is
// current; UIManager::Show<T> switches between them with a fade. Screens never
// show or hide themselves.
//
// Subclasses that override OnCreate must call UIScreen::OnCreate first.
#pragma once

#include "engine/behaviour.h"

namespace Rimefold {

class Group;

class UIScreen : public Behaviour {
public:
    // The screen's own group (fade, pointer blocking); taken from its node, or
    // added when the node has none.
    Group* group = nullptr;
    // Where a toast stands while this screen is on top: its centre, in units below the
    // top of the safe area, over what the player needs least at that moment.
    float toastSpot = DefaultToastSpot;
    // Over an open popup, and by default: clear of the top bar's buttons.
    static constexpr float DefaultToastSpot = 110.0f;

    // True between Show and Hide.
    bool IsVisible() const { return visible_; }

    // Called by UIManager only.
    void Show(bool instant = false);
    void Hide(bool instant = false);

    void OnCreate() override;
    virtual void OnShow() {}
    virtual void OnHide() {}
    // The back key reached this screen with no popup open; true when handled.
    virtual bool OnBack() { return false; }

private:
    void TakeGroup();

    bool visible_ = false;
};

}  // namespace Rimefold
