// ThemesPopup: buys and chooses block skins and backdrops. Two tabs list the
// configuration's catalogues on as many cards as the popup has; tapping a card
// buys it when it is not owned (and selects it), or selects it when it is.
// A player short of coins hears the error and is asked whether to visit the
// shop; nothing is spent or selected then.
//
// A purchase reaches the disk in one write with its coins, so a run cut short
// keeps either both or neither. For UndoSeconds its toast offers to take it
// back: the coins and the theme selected before return, again in one write. The scene sets every reference and `nav`.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/event.h"
#include "ui/ui_popup.h"

namespace Rimefold {

class Navigator;
class SegmentedControl;
class ThemeCard;

class ThemesPopup : public UIPopup {
public:
    static constexpr int SkinsTab = 0;
    static constexpr int BackdropsTab = 1;
    static constexpr float UndoSeconds = 5.0f;

    SegmentedControl* tabs = nullptr;
    std::vector<ThemeCard*> cards;
    Navigator* nav = nullptr;  // openShop

    // The selected tab (block skins before the first opening).
    int Tab() const;
    // The owned ids of the selected tab's kind.
    std::vector<std::string>& Owned() const;

    void Refresh();
    void OnCard(ThemeCard& card);

    void OnCreate() override;
    void OnOpen() override;

private:
    // Makes id the tab's selection in the record, in memory.
    void Choose(const std::string& id);
    // The tab's selection in the record.
    const std::string& Chosen() const;

    struct Purchase {
        bool backdrop = false;
        std::string id;
        std::string previous;  // the selection before
        int64_t price = 0;
    };
    void Undo(const Purchase& purchase);

    Subscription tabChanged_;
    std::vector<Subscription> cardClicks_;
};

}  // namespace Rimefold
