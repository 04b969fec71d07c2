/*
 * Pins down the numbers behind the dealer's presets and the way two presets are mixed. Preset
 * values are compared with a float tolerance, but a mix is also checked for exact equality,
 * because a different last bit can change which shapes are drawn.
 */
#include "core/dealer_settings.h"

#include <gtest/gtest.h>

namespace Rimefold::Core {
namespace {

void ExpectFields(const DealerSettings& s, float small, float medium, float large, float huge, float fair,
                  float help) {
    EXPECT_FLOAT_EQ(s.small, small);
    EXPECT_FLOAT_EQ(s.medium, medium);
    EXPECT_FLOAT_EQ(s.large, large);
    EXPECT_FLOAT_EQ(s.huge, huge);
    EXPECT_FLOAT_EQ(s.fairChance, fair);
    EXPECT_FLOAT_EQ(s.helpChance, help);
}

TEST(DealerSettingsTest, PresetsAndDefaults) {
    ExpectFields(DealerSettings::Gentle(), 3, 5, 3, 0.8f, 1, 0.45f);
    ExpectFields(DealerSettings::Normal(), 2, 4, 4, 1.5f, 1, 0.3f);
    ExpectFields(DealerSettings::Tough(), 1, 3, 5, 2.5f, 0.75f, 0.12f);
    EXPECT_EQ(DealerSettings{}, DealerSettings::Normal());
}

TEST(DealerSettingsTest, WeightPicksTheFieldOfTheClass) {
    const DealerSettings s = DealerSettings::Tough();
    EXPECT_EQ(s.Weight(ShapeClass::Small), 1.0f);
    EXPECT_EQ(s.Weight(ShapeClass::Medium), 3.0f);
    EXPECT_EQ(s.Weight(ShapeClass::Large), 5.0f);
    EXPECT_EQ(s.Weight(ShapeClass::Huge), 2.5f);
    // A value outside the enum gets the huge weight, as the last branch of the choice.
    EXPECT_EQ(s.Weight(static_cast<ShapeClass>(9)), 2.5f);
}

TEST(DealerSettingsTest, LerpClampsAndMixesInSinglePrecision) {
    const DealerSettings a = DealerSettings::Gentle();
    const DealerSettings b = DealerSettings::Tough();
    // The factor is clamped to 0, and a + (b - a) * 0 is exactly a, so strict equality holds here.
    // At the upper end it need not.
    EXPECT_EQ(DealerSettings::Lerp(a, b, -2.0f), a);
    // a + (b - a) * 1 may differ from b in the last bit; the formula itself is kept, since
    // the draws depend on it.
    const DealerSettings end = DealerSettings::Lerp(a, b, 3.0f);
    ExpectFields(end, b.small, b.medium, b.large, b.huge, b.fairChance, b.helpChance);
    // 3.0 is clamped to 1.0 before mixing, so both calls run the same float steps.
    EXPECT_EQ(end, DealerSettings::Lerp(a, b, 1.0f));

    const DealerSettings half = DealerSettings::Lerp(a, b, 0.5f);
    ExpectFields(half, 2, 4, 4, 1.65f, 0.875f, 0.285f);
    // Exactly the float steps a + (b - a) * t, which the dealer's draws depend on.
    const float t = 0.37f;
    const DealerSettings mixed = DealerSettings::Lerp(a, b, t);
    // The factor 0.37 has no exact float form, so doing the sum in double or in another order
    // could end in a different last bit. The result is about 1.429.
    const float huge = 0.8f + (2.5f - 0.8f) * t;
    EXPECT_EQ(mixed.huge, huge);
}

TEST(DealerSettingsTest, CopyIsIndependent) {
    DealerSettings original = DealerSettings::Gentle();
    DealerSettings copy = original.Copy();
    EXPECT_EQ(copy, original);
    // Changing the copy must leave the original's fair chance at 1.
    copy.fairChance = 0.0f;
    EXPECT_EQ(original.fairChance, 1.0f);
}

}  // namespace
}  // namespace Rimefold::Core
