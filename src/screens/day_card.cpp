/*
 * Fills one card of the daily ladder from values the caller has worked out, keeping no state
 * besides its widget pointers.
 */
#include "screens/day_card.h"

#include "engine/group.h"
#include "engine/label.h"
#include "engine/node.h"
#include "loc/loc.h"

namespace Rimefold {

void DayCard::Bind(int32_t day, int64_t coins, bool claimed, bool today) const {
    if (dayLabel != nullptr) dayLabel->text = Loc::Format("day_n", day);
    if (amountLabel != nullptr) amountLabel->text = Loc::Short(coins);
    if (claimedMark != nullptr) claimedMark->SetActive(claimed);
    if (todayFrame != nullptr) todayFrame->SetActive(today);
    if (group != nullptr) group->alpha = claimed || today ? 1.0f : 0.8f;
}

void DayCard::ShowTomorrow(bool on) const {
    // A card without a tag returns before touching the day label, so its number stays visible
    // instead of leaving the card unnamed.
    if (tomorrowTag == nullptr) return;
    tomorrowTag->SetActive(on);
    // The tag names the day in place of its number.
    if (dayLabel != nullptr) dayLabel->GetNode()->SetActive(!on);
}

}  // namespace Rimefold
