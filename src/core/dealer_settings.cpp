/*
 * Holds the preset difficulty mixes, blends two of them field by field and looks up a weight by
 * shape class.
 */
#include "core/dealer_settings.h"

#include <algorithm>

namespace Rimefold::Core {

namespace {
float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}
}  // namespace

float DealerSettings::Weight(ShapeClass c) const {
    switch (c) {
        case ShapeClass::Small: return small;
        case ShapeClass::Medium: return medium;
        case ShapeClass::Large: return large;
        case ShapeClass::Huge: break;
    }
    return huge;
}

DealerSettings DealerSettings::Lerp(const DealerSettings& a, const DealerSettings& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Designated initialisers must follow the field order of the struct. From Gentle to Tough at t
    // 0.25, small becomes 3 - 2 * 0.25 = 2.5.
    return {
        .small = Mix(a.small, b.small, t),
        .medium = Mix(a.medium, b.medium, t),
        .large = Mix(a.large, b.large, t),
        .huge = Mix(a.huge, b.huge, t),
        .fairChance = Mix(a.fairChance, b.fairChance, t),
        .helpChance = Mix(a.helpChance, b.helpChance, t),
    };
}

DealerSettings DealerSettings::Gentle() {
    return {
        .small = 3.0f, .medium = 5.0f, .large = 3.0f, .huge = 0.8f, .fairChance = 1.0f, .helpChance = 0.45f};
}

DealerSettings DealerSettings::Normal() {
    return {
        .small = 2.0f, .medium = 4.0f, .large = 4.0f, .huge = 1.5f, .fairChance = 1.0f, .helpChance = 0.3f};
}

// Weights count relative to their sum, which need not be 1: huge is drawn for 2.5 of 11.5 here,
// about 22 percent, against 0.8 of 11.8 in Gentle, about 7.
DealerSettings DealerSettings::Tough() {
    return {
        .small = 1.0f, .medium = 3.0f, .large = 5.0f, .huge = 2.5f, .fairChance = 0.75f, .helpChance = 0.12f};
}

}  // namespace Rimefold::Core
