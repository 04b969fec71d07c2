// DailyRewardPopup: the seven-day ladder of daily coins. Claiming on
// consecutive days walks up the ladder; a missed day, or a claim after day 7,
// starts it again at day 1, and the popup says why. While today's reward waits the popup offers the
// claim button; once it is taken, a countdown to the next local midnight.
//
// Days come from the trusted game clock (data/game_clock.h): with the device
// clock set back nothing is available until it catches up. The ladder lives in
// the record's dailyDay and dailyRow only.
// The scene sets every reference before the first frame.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/event.h"
#include "screens/day_card.h"
#include "ui/ui_popup.h"

namespace Rimefold {

class Button;
class Label;

class DailyRewardPopup : public UIPopup {
public:
    static constexpr int32_t Days = 7;

    std::array<DayCard, Days> days{};
    Button* claimButton = nullptr;
    Label* claimLabel = nullptr;
    Label* timerLabel = nullptr;
    Node* timerPanel = nullptr;     // what shows and hides with the countdown; the timer label's node when null
    Label* restartLabel = nullptr;  // optional: why the ladder starts again at day 1
    float nextTick = 0.0f;          // unscaled seconds of the next once-a-second update
    bool shownAvailable = false;

    // A record is loaded and today's reward has not been claimed.
    static bool Available();
    // The ladder index (0 … 6) the next claim pays.
    static int32_t NextIndex();
    enum class Restart { None, MissedDay, WeekDone };
    // Why today's claim starts the ladder again at day 1; None once it is claimed, and
    // for a player who never claimed.
    static Restart RestartReason();
    // The configured coins of ladder index i; 0 past the end of the list.
    static int64_t AmountOf(int32_t index);
    // "07:05:09": whole hours, minutes and seconds of `ticks`.
    static std::string Countdown(int64_t ticks);

    void Refresh();
    void UpdateTimer();
    // Marks today claimed and hands its coins to the reward popup.
    void Claim();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnOpen() override;
    void OnUpdate() override;

private:
    // The countdown's text around its clock, taken from the string table at
    // each refresh, so that the once-a-second tick builds it in place.
    std::string timerBefore_;
    std::string timerAfter_;
    std::string timerText_;
    bool timerSplit_ = false;

    Subscription claimClicked_;
    Subscription languageChanged_;
};

}  // namespace Rimefold
