/*
 * Looks up and sums the star list, in which level n sits at index n - 1.
 */
#include "data/player_data.h"

#include <numeric>

namespace Rimefold {

int PlayerData::StarsOf(int level) const {
    if (level <= 0 || level > static_cast<int>(stars.size())) return 0;
    return stars[static_cast<size_t>(level - 1)];
}

int PlayerData::TotalStars() const { return std::accumulate(stars.begin(), stars.end(), 0); }

}  // namespace Rimefold
