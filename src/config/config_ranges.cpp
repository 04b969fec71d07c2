/*
 * Checks loaded settings against fixed limits, corrects them in place and collects one text line
 * per correction. The configuration hands its two Classic dealers to the dealer overload, and a
 * level does the same with its own dealer. Each call gathers its lines in a local Ranges object,
 * and the caller joins nested lines to its own. Some rules go beyond a range: all-zero weights, an
 * empty reward list and a malformed board address are replaced or cleared.
 */
#include "config/config_ranges.h"

#include <algorithm>
#include <cstdio>
#include <type_traits>

namespace Rimefold {
namespace {

// Large enough for any sensible tuning, small enough that sums of them cannot overflow.
constexpr int64_t MostPoints = 1'000'000;
constexpr int64_t MostCoins = 1'000'000'000;
constexpr int32_t MostCount = 1'000'000;
constexpr float MostWeight = 1000.0f;

template <typename T>
std::string Text(T value) {
    if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else {
        char buffer[32];
        // %g keeps a float short in the log: 0.3 prints as "0.3", where std::to_string would give
        // "0.300000".
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
        return buffer;
    }
}

class Ranges {
public:
    // Both limits are inclusive, and a value within them leaves no line. Callers name T outright
    // where the argument types differ: from an int32_t field, a literal 0 and the int64_t
    // MostPoints, T could not be deduced.
    template <typename T>
    void Keep(T& value, T least, T most, std::string_view name) {
        if (value >= least && value <= most) return;
        const T kept = std::clamp(value, least, most);
        // Written before the assignment, while value still holds what was read: "trayScale is 0.1;
        // 0.3 is used".
        lines.push_back(std::string(name) + " is " + Text(value) + "; " + Text(kept) + " is used");
        value = kept;
    }

    std::vector<std::string> lines;
};

void KeepBooster(Ranges& r, BoosterConfig& b, const std::string& name) {
    r.Keep<int64_t>(b.price, 0, MostCoins, name + ".price");
    r.Keep<int32_t>(b.packSize, 0, MostCount, name + ".packSize");
    r.Keep<int32_t>(b.startCount, 0, MostCount, name + ".startCount");
}

void Append(std::vector<std::string>& lines, std::vector<std::string> more) {
    lines.insert(lines.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

}  // namespace

std::vector<std::string> KeepInRange(Core::DealerSettings& dealer, const Core::DealerSettings& preset,
                                     std::string_view where) {
    Ranges r;
    const std::string prefix = std::string(where) + ".";
    r.Keep(dealer.small, 0.0f, MostWeight, prefix + "small");
    r.Keep(dealer.medium, 0.0f, MostWeight, prefix + "medium");
    r.Keep(dealer.large, 0.0f, MostWeight, prefix + "large");
    r.Keep(dealer.huge, 0.0f, MostWeight, prefix + "huge");
    r.Keep(dealer.fairChance, 0.0f, 1.0f, prefix + "fairChance");
    r.Keep(dealer.helpChance, 0.0f, 1.0f, prefix + "helpChance");
    // The weights are clamped by now, so no negative one can cancel a positive one: -2 and 1 have
    // become 0 and 1, and the sum stays above 0. Only the weights come from preset; the two
    // chances keep their clamped values.
    if (dealer.small + dealer.medium + dealer.large + dealer.huge <= 0.0f) {
        r.lines.push_back(std::string(where) + " gives every class of shape the weight 0; the preset weights are used");
        dealer.small = preset.small;
        dealer.medium = preset.medium;
        dealer.large = preset.large;
        dealer.huge = preset.huge;
    }
    // lines is a member of r, so without std::move the return would copy it.
    return std::move(r.lines);
}

std::vector<std::string> KeepInRange(Core::LevelDef& level, std::string_view where) {
    Ranges r;
    const std::string prefix = std::string(where) + ".";
    // Assigned, not appended, so this has to come before the level's own checks or their lines
    // would be lost.
    r.lines = KeepInRange(level.dealer, Core::DealerSettings::Normal(), prefix + "dealer");
    r.Keep(level.gemChance, 0.0f, 1.0f, prefix + "gemChance");
    return std::move(r.lines);
}

std::vector<std::string> KeepInRange(GameConfig& c) {
    Ranges r;
    r.Keep<int32_t>(c.score.perBlockPlaced, 0, MostPoints, "score.perBlockPlaced");
    r.Keep<int32_t>(c.score.perBlockCleared, 0, MostPoints, "score.perBlockCleared");
    r.Keep(c.score.chainStep, 0.0f, 100.0f, "score.chainStep");
    r.Keep<int32_t>(c.score.chainGrace, 0, MostCount, "score.chainGrace");
    r.Keep<int32_t>(c.score.clearBoardBonus, 0, MostPoints, "score.clearBoardBonus");
    Append(r.lines, KeepInRange(c.classic.start, Core::DealerSettings::Gentle(), "classic.start"));
    Append(r.lines, KeepInRange(c.classic.end, Core::DealerSettings::Tough(), "classic.end"));
    r.Keep<int32_t>(c.classicPointsPerCoin, 0, MostCount, "classicPointsPerCoin");
    r.Keep<int32_t>(c.classicMaxCoins, 0, MostCount, "classicMaxCoins");
    r.Keep<int32_t>(c.levelCoins, 0, MostCount, "levelCoins");
    r.Keep<int32_t>(c.coinsPerStar, 0, MostCount, "coinsPerStar");
    r.Keep<int32_t>(c.replayCoins, 0, MostCount, "replayCoins");
    r.Keep<int32_t>(c.extraMoves, 0, MostCount, "extraMoves");
    r.Keep<int32_t>(c.thawRows, 0, 8, "thawRows");
    r.Keep<int64_t>(c.secondChancePrice, 0, MostCoins, "secondChancePrice");
    r.Keep<int32_t>(c.secondChancesPerGame, 0, MostCount, "secondChancesPerGame");
    KeepBooster(r, c.turn, "turn");
    KeepBooster(r, c.pick, "pick");
    KeepBooster(r, c.refresh, "refresh");
    r.Keep<int32_t>(c.boostersPerAd, 0, MostCount, "boostersPerAd");
    r.Keep<int64_t>(c.startCoins, 0, MostCoins, "startCoins");
    // Done before the loop, so the list that replaces an empty one goes through the same limits.
    if (c.dailyRewards.empty()) {
        r.lines.push_back("dailyRewards is empty; the built-in rewards are used");
        c.dailyRewards = GameConfig{}.dailyRewards;
    }
    for (size_t day = 0; day < c.dailyRewards.size(); ++day) {
        r.Keep<int64_t>(c.dailyRewards[day], 0, MostCoins, "dailyRewards[" + std::to_string(day) + "]");
    }
    r.Keep<int64_t>(c.freeCoinsAmount, 0, MostCoins, "freeCoinsAmount");
    r.Keep<int32_t>(c.freeCoinsAdsPerDay, 0, MostCount, "freeCoinsAdsPerDay");
    r.Keep(c.dragLift, 0.0f, 2000.0f, "dragLift");
    r.Keep(c.trayScale, 0.3f, 1.0f, "trayScale");
    r.Keep<int32_t>(c.interstitialFromGame, 0, MostCount, "interstitialFromGame");
    r.Keep<int32_t>(c.interstitialEvery, 0, MostCount, "interstitialEvery");
    r.Keep(c.interstitialCooldown, 0.0f, 86400.0f, "interstitialCooldown");
    // rfind with position 0 matches only at the very beginning of the text. An empty address
    // passes without a line, since that is the ordinary offline setting.
    if (!c.boardAddress.empty() && c.boardAddress.rfind("http://", 0) != 0 &&
        c.boardAddress.rfind("https://", 0) != 0) {
        r.lines.push_back("boardAddress is not an http:// or https:// address; the game stays offline");
        c.boardAddress.clear();
    }
    // These two are reported but not filled in, so GetSkin and GetBackdrop still give nullptr.
    if (c.skins.empty()) r.lines.push_back("skins is empty; the blocks are drawn in the built-in look");
    if (c.backdrops.empty()) r.lines.push_back("backdrops is empty; the built-in backdrop is drawn");
    return std::move(r.lines);
}

}  // namespace Rimefold
