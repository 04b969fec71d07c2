/*
 * Brings a record within its rules in a needed order: the default ids join the owned lists first,
 * because the selections are then checked against those lists.
 */
#include "data/save_repair.h"

#include <algorithm>

namespace Rimefold {
namespace {

template <typename Entry>
std::string First(const std::vector<Entry>& catalogue) {
    return catalogue.empty() ? std::string() : catalogue.front().id;
}

// Puts a missing id at the front, where SelectOwned looks for its fallback. An empty id, which
// First gives for an empty catalogue, is ignored, so the list may stay empty.
void Own(std::vector<std::string>& owned, const std::string& id) {
    if (id.empty() || std::find(owned.begin(), owned.end(), id) != owned.end()) return;
    owned.insert(owned.begin(), id);
}

void SelectOwned(std::string& selected, const std::vector<std::string>& owned) {
    if (std::find(owned.begin(), owned.end(), selected) != owned.end()) return;
    selected = owned.empty() ? std::string() : owned.front();
}

}  // namespace

void Sanitize(PlayerData& data, const GameConfig& config) {
    Own(data.ownedSkins, First(config.skins));
    Own(data.ownedBackdrops, First(config.backdrops));
    SelectOwned(data.skin, data.ownedSkins);
    SelectOwned(data.backdrop, data.ownedBackdrops);
    data.coins = std::max<int64_t>(data.coins, 0);
    for (int32_t& count : data.boosters) count = std::max(count, 0);
    for (int32_t& count : data.boostersUsed) count = std::max(count, 0);
    for (int32_t& stars : data.stars) stars = std::clamp(stars, 1, 3);
}

}  // namespace Rimefold
