/*
 * Pays a daily coin reward along a seven-step ladder and shows where the player stands on it. The
 * whole state is dailyDay, the day of the last claim, and dailyRow, the number of steps claimed so
 * far; Available, NextIndex and RestartReason derive the rest from these two and the game clock.
 * Refresh redraws everything, while OnUpdate ticks once a second and redraws fully only when
 * availability flips. Claim advances the record, stores the coins as pending and leaves showing
 * them to RewardPopup.
 */
#include "screens/daily_reward_popup.h"

#include <cstdio>

#include "config/game_config.h"
#include "data/game_clock.h"
#include "data/player_data.h"
#include "data/save_manager.h"
#include "data/wallet.h"
#include "engine/button.h"
#include "engine/frame_requests.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/time.h"
#include "loc/loc.h"
#include "platform/ticks.h"
#include "screens/home_screen.h"
#include "screens/reward_popup.h"
#include "ui/tween_ext.h"
#include "ui/ui_manager.h"

namespace Rimefold {

bool DailyRewardPopup::Available() {
    const PlayerData* data = SaveManager::Data();
    return data != nullptr && GameClock::IsNewDay(data->dailyDay);
}

// Example: with dailyDay 10 and dailyRow 3, day 11 gives index 3, the fourth card; on day 12 the
// test 11 > 10 holds and the ladder goes back to 0. A dailyRow of 7, a finished week, also gives
// 0, and so does a negative one.
int32_t DailyRewardPopup::NextIndex() {
    const PlayerData* data = SaveManager::Data();
    if (data == nullptr || data->dailyDay < 0) return 0;
    if (GameClock::Today() - 1 > data->dailyDay) return 0;  // a day was missed (and no overflow near the maximum)
    if (data->dailyRow > Days - 1 || data->dailyRow < 0) return 0;
    return data->dailyRow;
}

// An index of 0 is a restart only if some steps were already claimed, hence the dailyRow test. A
// finished week wins over a gap: dailyRow 7 gives WeekDone even when days were missed as well,
// while dailyRow 3 after a gap gives MissedDay.
DailyRewardPopup::Restart DailyRewardPopup::RestartReason() {
    const PlayerData* data = SaveManager::Data();
    if (data == nullptr || data->dailyDay < 0 || data->dailyRow <= 0 || !Available() || NextIndex() != 0) {
        return Restart::None;
    }
    return data->dailyRow >= Days ? Restart::WeekDone : Restart::MissedDay;
}

int64_t DailyRewardPopup::AmountOf(int32_t index) {
    const std::vector<int64_t>& amounts = GameConfig::I().dailyRewards;
    if (index < 0 || static_cast<size_t>(index) >= amounts.size()) return 0;
    return amounts[static_cast<size_t>(index)];
}

std::string DailyRewardPopup::Countdown(int64_t ticks) {
    // Rounds down, so the last fraction of a second before midnight already reads 00:00:00;
    // negative ticks count as 0.
    const int64_t seconds = ticks > 0 ? ticks / Ticks::PerSecond : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

void DailyRewardPopup::OnCreate() {
    UIPopup::OnCreate();
    if (claimButton != nullptr) claimClicked_ = claimButton->onClick.Subscribe([this] { Claim(); });
}

void DailyRewardPopup::OnEnable() {
    // Held only while enabled: OnDisable drops the subscription, and OnOpen redraws in whatever
    // language is current by then.
    languageChanged_ = Loc::Changed.Subscribe([this] {
        if (IsOpen()) Refresh();
    });
}

void DailyRewardPopup::OnDisable() { languageChanged_.Reset(); }

void DailyRewardPopup::OnOpen() { Refresh(); }

void DailyRewardPopup::Refresh() {
    const PlayerData* data = SaveManager::Data();
    const bool available = Available();
    shownAvailable = available;
    const int32_t next = NextIndex();
    // After today's claim: the ladder as claimed so far.
    const int32_t claimedCount = available ? next : (data != nullptr ? data->dailyRow : 0);
    // Once today's reward is taken, the card that tomorrow's claim pays says so.
    const bool claimedToday = !available && data != nullptr && data->dailyDay == GameClock::Today();
    // After the seventh claim dailyRow is 7, which has no card, so the tag wraps round to the
    // first one.
    const int32_t tomorrow = data != nullptr && data->dailyRow >= 0 && data->dailyRow < Days ? data->dailyRow : 0;
    for (int32_t i = 0; i < Days; ++i) {
        const DayCard& card = days[static_cast<size_t>(i)];
        card.Bind(i + 1, AmountOf(i), i < claimedCount, available && i == next);
        card.ShowTomorrow(claimedToday && i == tomorrow);
    }
    if (claimButton != nullptr) claimButton->GetNode()->SetActive(available);
    Node* timer = timerPanel != nullptr ? timerPanel : (timerLabel != nullptr ? timerLabel->GetNode() : nullptr);
    if (timer != nullptr) timer->SetActive(!available);
    if (claimLabel != nullptr) claimLabel->text = Loc::Get("claim");
    if (restartLabel != nullptr) {
        const Restart restart = RestartReason();
        restartLabel->GetNode()->SetActive(restart != Restart::None);
        restartLabel->text = restart == Restart::WeekDone    ? Loc::Get("daily_restart_week")
                             : restart == Restart::MissedDay ? Loc::Get("daily_restart_missed")
                                                             : std::string();
    }
    const std::string pattern = Loc::Get("next_reward_in");
    const size_t at = pattern.find("{0}");
    // The pattern is cut in two only if it has {0} and no other brace after it. Otherwise
    // UpdateTimer sends the whole pattern through Loc::Format at each tick.
    timerSplit_ = at != std::string::npos && pattern.find('{', at + 3) == std::string::npos;
    if (timerSplit_) {
        timerBefore_ = pattern.substr(0, at);
        timerAfter_ = pattern.substr(at + 3);
        // Reserves room for both halves and an eight-character clock, so the ticks can reuse the
        // same buffer.
        timerText_.reserve(pattern.size() + 16);
    }
    UpdateTimer();
}

void DailyRewardPopup::UpdateTimer() {
    // The timer is hidden while a reward waits, so there is nothing to write.
    if (timerLabel == nullptr || Available()) return;
    const std::string clock = Countdown(GameClock::UntilTomorrow());  // short enough to need no heap
    if (!timerSplit_) {
        timerLabel->text = Loc::Format("next_reward_in", clock);
        return;
    }
    timerText_.assign(timerBefore_).append(clock).append(timerAfter_);
    // The label is written only when the text differs.
    if (timerLabel->text != timerText_) timerLabel->text = timerText_;
}

void DailyRewardPopup::OnUpdate() {
    if (!IsOpen()) return;
    const auto now = static_cast<float>(Time::UnscaledTimeSinceStart());
    // Frames before the next tick just ask for another one when it is due, so the countdown keeps
    // moving even if nothing else requests frames.
    if (now < nextTick) {
        FrameRequests::After(nextTick - now);
        return;
    }
    nextTick = now + 1.0f;
    FrameRequests::After(1.0);
    if (Available() != shownAvailable) {
        Refresh();  // midnight passed while the popup was open
    } else {
        UpdateTimer();
    }
}

void DailyRewardPopup::Claim() {
    PlayerData* data = SaveManager::Data();
    if (data == nullptr || !Available()) return;
    // Index and amount must be read before the record changes, because NextIndex works from the
    // same two fields written below.
    const int32_t next = NextIndex();
    const int64_t coins = AmountOf(next);
    data->dailyRow = next + 1;
    data->dailyDay = GameClock::Today();
    // The claimed day and its coins reach the disk in one write, so a run cut
    // short in between can neither lose the coins nor pay the day twice.
    if (coins > 0) {
        // A step with no configured coins has nothing to make pending, so the other branch saves
        // the claimed day by itself.
        Wallet::SetPending(coins, "reward");
    } else {
        SaveManager::Save();
    }

    // NextIndex stays within 0 to 6, so the index fits the card array.
    if (Node* icon = days[static_cast<size_t>(next)].Icon()) TweenExt::Punch(icon, 0.25f, 0.35f);
    Close();
    UIManager* ui = UIManager::Instance();
    if (ui == nullptr) return;
    // Shows the coins that SetPending stored above, so it has to come after it.
    if (auto* reward = ui->Get<RewardPopup>()) reward->ShowPending(Loc::Format("day_reward", next + 1));
    // Home may still show its daily badge from before the claim; another current screen fails the
    // cast and is left alone.
    if (auto* home = dynamic_cast<HomeScreen*>(ui->Current())) home->Refresh();
}

}  // namespace Rimefold
