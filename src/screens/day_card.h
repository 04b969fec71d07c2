// DayCard: one day of the daily reward ladder: its number, its coins, a tick
// once claimed and a frame while it is today's. Cards that are neither claimed
// nor today's fade a little, so the eye finds where the player stands.
#pragma once

#include <cstdint>

namespace Rimefold {

class Group;
class Label;
class Node;

struct DayCard {
    Label* dayLabel = nullptr;
    Label* amountLabel = nullptr;
    Node* icon = nullptr;
    Node* claimedMark = nullptr;
    Node* todayFrame = nullptr;
    Group* group = nullptr;
    Node* tomorrowTag = nullptr;  // may be null: names the day the next claim pays, once today's is taken

    Node* Icon() const { return icon; }

    // `day` counts from 1. Missing references are skipped.
    void Bind(int32_t day, int64_t coins, bool claimed, bool today) const;
    void ShowTomorrow(bool on) const;
};

}  // namespace Rimefold
