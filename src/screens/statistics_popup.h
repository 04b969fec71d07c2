// StatisticsPopup: the player's record in numbers, from the home screen: Classic games,
// best and average score, lines, best chain, gems and ice, levels won and stars, and the
// daily challenges. Read from the player record each time it opens.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "ui/ui_popup.h"

namespace Rimefold {

class Label;
struct PlayerData;

class StatisticsPopup : public UIPopup {
public:
    // In the order shown: three to a row, one row per kind of play.
    enum class Stat : int32_t {
        ClassicGames,
        BestScore,
        AverageScore,
        LinesCleared,
        BestChain,
        IceBroken,
        LevelsWon,
        Stars,
        GemsCollected,
        Challenges,
        BestChallenge,
        TodaysChallenge,
    };
    static constexpr size_t StatCount = 12;

    // The string-table key of each figure's caption, in Stat order.
    static std::string_view CaptionKey(Stat stat);
    // The figure as the record holds it.
    static int64_t Value(const PlayerData& data, Stat stat);

    std::array<Label*, StatCount> values{};  // set by the scene, in Stat order

    // Fills every figure from the player record.
    void Refresh();
    void OnOpen() override;
};

}  // namespace Rimefold
