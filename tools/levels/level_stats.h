// LevelStats: what the bot's games of one level came to, at one skill.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <vector>

namespace Rimefold {

struct LevelStats {
    int32_t number = 0;      // level number, from 1
    int32_t runs = 0;        // games played
    int32_t wins = 0;
    int32_t stuck = 0;       // lost with no tray piece fitting anywhere
    int32_t outOfMoves = 0;  // lost to the move limit
    int32_t unfinished = 0;  // still playing when the lab's move budget ran out
    int32_t fastestWin = 0;  // fewest moves of any win; 0 without wins
    std::vector<int32_t> winMoveCounts;  // moves of each win, in the order played (wins entries)
    std::array<int32_t, 4> stars{};  // entry s: wins with s stars (entry 0 stays 0)

    int32_t Losses() const { return runs - wins; }
    double WinRate() const { return runs > 0 ? static_cast<double>(wins) / runs : 0.0; }
    // Mean moves of the wins; 0 without wins.
    double MeanWinMoves() const {
        if (winMoveCounts.empty()) return 0.0;
        const int64_t total = std::accumulate(winMoveCounts.begin(), winMoveCounts.end(), int64_t{0});
        return static_cast<double>(total) / static_cast<double>(winMoveCounts.size());
    }
    // The middle of the wins' move counts (the lower middle for an even count); 0 without
    // wins. A natural par: half the strongest bot's wins come within it.
    int32_t MedianWinMoves() const {
        if (winMoveCounts.empty()) return 0;
        std::vector<int32_t> sorted = winMoveCounts;
        const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>((sorted.size() - 1) / 2);
        std::nth_element(sorted.begin(), middle, sorted.end());
        return *middle;
    }
    // Share of the wins with s stars; 0 without wins.
    double StarShare(int32_t s) const { return wins > 0 ? static_cast<double>(stars[s]) / wins : 0.0; }
    // Shares of the losses; 0 without losses.
    double StuckShare() const { return Losses() > 0 ? static_cast<double>(stuck) / Losses() : 0.0; }
    double OutOfMovesShare() const {
        return Losses() > 0 ? static_cast<double>(outOfMoves) / Losses() : 0.0;
    }
};

}  // namespace Rimefold
