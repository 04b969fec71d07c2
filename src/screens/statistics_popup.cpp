/*
 * Turns the player record into the numbers shown on a grid of labels. Each opening runs Refresh,
 * which walks the labels by index, reads the index as a Stat, has Value look the figure up and
 * writes it as formatted text. CaptionKey maps the same Stat to its caption's string key. The
 * class keeps no copy of the figures, so what is on screen is as old as the last Refresh.
 */
#include "screens/statistics_popup.h"

#include "data/game_clock.h"
#include "data/player_data.h"
#include "data/save_manager.h"
#include "data/statistics.h"
#include "engine/label.h"
#include "loc/loc.h"

namespace Rimefold {

// The views point at string literals, so they stay valid for good. A number outside the enum falls
// past the switch and gives an empty view.
std::string_view StatisticsPopup::CaptionKey(Stat stat) {
    switch (stat) {
        case Stat::ClassicGames: return "stat_classic_games";
        case Stat::BestScore: return "stat_best_classic";
        case Stat::AverageScore: return "stat_average";
        case Stat::LinesCleared: return "stat_lines";
        case Stat::BestChain: return "stat_best_chain";
        case Stat::GemsCollected: return "stat_gems";
        case Stat::IceBroken: return "stat_ice";
        case Stat::LevelsWon: return "stat_levels_won";
        case Stat::Stars: return "stat_stars";
        case Stat::Challenges: return "stat_dailies";
        case Stat::BestChallenge: return "stat_best_daily";
        case Stat::TodaysChallenge: return "stat_best_today";
    }
    return {};
}

int64_t StatisticsPopup::Value(const PlayerData& data, Stat stat) {
    switch (stat) {
        case Stat::ClassicGames: return data.classicGames;
        case Stat::BestScore: return data.bestScore;
        case Stat::AverageScore: return Statistics::AverageClassicScore(data);
        case Stat::LinesCleared: return data.linesCleared;
        case Stat::BestChain: return data.bestChain;
        case Stat::GemsCollected: return data.gemsCollected;
        case Stat::IceBroken: return data.iceBroken;
        case Stat::LevelsWon: return data.levelsWon;
        case Stat::Stars: return data.TotalStars();
        case Stat::Challenges: return data.dailyChallenges;
        case Stat::BestChallenge: return data.bestDailyScore;
        // The day is read at each call, so a popup left open over a change of day shows the new
        // day's best only after another Refresh.
        case Stat::TodaysChallenge: return Statistics::ChallengeBestOn(data, GameClock::Today());
    }
    return 0;
}

void StatisticsPopup::Refresh() {
    const PlayerData* data = SaveManager::Data();
    // The index doubles as the Stat, so the enum's order, StatCount and the scene's label order
    // must change together.
    for (size_t i = 0; i < StatCount; ++i) {
        if (values[i] == nullptr) continue;
        // A damaged record may hold negative counters; the player sees none.
        const int64_t value = data != nullptr ? Value(*data, static_cast<Stat>(i)) : 0;
        values[i]->text = Loc::Number(value < 0 ? 0 : value);
    }
}

void StatisticsPopup::OnOpen() { Refresh(); }

}  // namespace Rimefold
