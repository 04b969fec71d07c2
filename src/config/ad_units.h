// AdUnits: the ad network's unit ids of one platform; empty when unused.
#pragma once

#include <string>

namespace Rimefold {

struct AdUnits {
    std::string banner;
    std::string interstitial;
    std::string rewarded;
};

}  // namespace Rimefold
