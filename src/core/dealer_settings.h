// DealerSettings: the dealer's class weights and chances, with three presets.
#pragma once

#include "core/shape_class.h"

namespace Rimefold::Core {

struct DealerSettings {
    float small = 2.0f;       // weight of class Small
    float medium = 4.0f;      // weight of class Medium
    float large = 4.0f;       // weight of class Large
    float huge = 1.5f;        // weight of class Huge
    float fairChance = 1.0f;  // probability that a deal can be placed completely
    float helpChance = 0.3f;  // probability that a deal may hold a line-completing helper

    DealerSettings Copy() const { return *this; }
    // The weight of class c; any value other than Small, Medium, Large gives huge.
    float Weight(ShapeClass c) const;

    // Each field a + (b - a) * t in single precision, with t clamped to [0, 1].
    static DealerSettings Lerp(const DealerSettings& a, const DealerSettings& b, float t);
    static DealerSettings Gentle();
    static DealerSettings Normal();
    static DealerSettings Tough();

    bool operator==(const DealerSettings&) const = default;
};

}  // namespace Rimefold::Core
