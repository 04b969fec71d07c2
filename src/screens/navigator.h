// Navigator: the ways out of the home screen and the popups that lead to
// places living outside this layer: the game screen (which is built on the
// screens, so they cannot call it), and the screens and popups that the
// interface scene builds after the home screen.
//
// One Navigator sits on the interface scene's safe-area node; whoever builds a
// destination fills its entry. An empty entry is a door the scene was built
// without (tests build parts of it): the button that would open it is hidden or
// inactive, and flows that lead there fall back as each field says.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/component.h"

namespace Rimefold {

class Navigator : public Component {
public:
    std::function<void(bool resume)> playClassic;  // GameScreen::PlayClassic
    std::function<void(int32_t level)> playLevel;  // GameScreen::PlayLevel
    std::function<void()> restartClassic;          // GameScreen::Restart
    std::function<void()> playDailyChallenge;      // GameScreen::PlayDailyChallenge
    std::function<void()> playPastedCode;          // a game code from the clipboard: replay it or play its deal
    std::function<void()> openStatistics;
    std::function<void()> showLevels;              // the levels map; empty: home instead
    std::function<void(int32_t level)> openLevelStart;  // the level start popup; empty: playLevel at once
    std::function<void()> openSettings;
    std::function<void()> openShop;                // empty: a "not enough coins" toast where the shop would open
    std::function<void()> openThemes;
    std::function<void()> openDaily;
    std::function<void()> openHelp;
    std::function<bool()> dailyAvailable;          // the daily reward can be claimed; empty: never
    std::function<void()> openBoard;               // the daily board; empty: no board is configured
    std::function<void()> openBoardSettings;       // the player's name and sharing on the board
    std::function<void(const std::string& code)> watchCode;  // GameScreen::WatchReplay of a code that reads

    bool DailyAvailable() const { return dailyAvailable && dailyAvailable(); }
    // Tells a player `missing` coins short and asks whether to visit the shop;
    // the question opens above the popup that asked, which stays open beneath it.
    void OfferShop(int64_t missing) const;
};

}  // namespace Rimefold
