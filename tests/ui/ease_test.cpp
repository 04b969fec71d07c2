/*
 * Checks the numbers EaseValue returns, curve by curve. A table of curve, input and expected value
 * feeds one parameterised test, and single tests cover what the table can't: the integer values of
 * some enumerators, numbers that name no curve, and the joints of the bounce curve. The tests
 * share no state, so their order doesn't matter.
 */
#include "ui/ease.h"

#include <gtest/gtest.h>

#include <ostream>

namespace Rimefold {
namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EaseCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << "ease " << static_cast<int>(c.ease) << " at " << c.t; }

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MatchesCurve) {
    const EaseCase c = GetParam();
    // The tolerance is absolute and covers the rounded decimals in the table: InOutSine at 0.25 is
    // (1 − cos 45°) / 2 = 0.14644661, listed as 0.1464466.
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

// Endpoints of every curve, plus one interior point each that tells a curve
// from its neighbours (OutCubic and InCubic swapped, a wrong back constant...).
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseValues,
    ::testing::Values(
        EaseCase{Ease::Linear, 0.0f, 0.0f}, EaseCase{Ease::Linear, 1.0f, 1.0f}, EaseCase{Ease::Linear, 0.3f, 0.3f},
        EaseCase{Ease::InQuad, 0.0f, 0.0f}, EaseCase{Ease::InQuad, 1.0f, 1.0f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
        EaseCase{Ease::OutQuad, 0.0f, 0.0f}, EaseCase{Ease::OutQuad, 1.0f, 1.0f}, EaseCase{Ease::OutQuad, 0.5f, 0.75f},
        EaseCase{Ease::InOutQuad, 0.0f, 0.0f}, EaseCase{Ease::InOutQuad, 1.0f, 1.0f},
        EaseCase{Ease::InOutQuad, 0.25f, 0.125f}, EaseCase{Ease::InOutQuad, 0.75f, 0.875f},
        EaseCase{Ease::OutCubic, 0.0f, 0.0f}, EaseCase{Ease::OutCubic, 1.0f, 1.0f}, EaseCase{Ease::OutCubic, 0.5f, 0.875f},
        EaseCase{Ease::InCubic, 0.0f, 0.0f}, EaseCase{Ease::InCubic, 1.0f, 1.0f}, EaseCase{Ease::InCubic, 0.5f, 0.125f},
        EaseCase{Ease::InOutCubic, 0.0f, 0.0f}, EaseCase{Ease::InOutCubic, 1.0f, 1.0f},
        EaseCase{Ease::InOutCubic, 0.25f, 0.0625f}, EaseCase{Ease::InOutCubic, 0.75f, 0.9375f},
        EaseCase{Ease::OutBack, 0.0f, 0.0f}, EaseCase{Ease::OutBack, 1.0f, 1.0f}, EaseCase{Ease::OutBack, 0.5f, 1.0876975f},
        EaseCase{Ease::InBack, 0.0f, 0.0f}, EaseCase{Ease::InBack, 1.0f, 1.0f}, EaseCase{Ease::InBack, 0.5f, -0.0876975f},
        EaseCase{Ease::OutElastic, 0.0f, 0.0f}, EaseCase{Ease::OutElastic, 1.0f, 1.0f},
        EaseCase{Ease::OutElastic, -0.5f, 0.0f}, EaseCase{Ease::OutElastic, 1.5f, 1.0f},
        EaseCase{Ease::OutElastic, 0.5f, 1.015625f},
        EaseCase{Ease::OutBounce, 0.0f, 0.0f}, EaseCase{Ease::OutBounce, 1.0f, 1.0f},
        EaseCase{Ease::OutBounce, 0.5f, 0.765625f}, EaseCase{Ease::OutBounce, 0.8f, 0.94f},
        EaseCase{Ease::OutBounce, 0.95f, 0.98453f},
        EaseCase{Ease::InOutSine, 0.0f, 0.0f}, EaseCase{Ease::InOutSine, 1.0f, 1.0f},
        EaseCase{Ease::InOutSine, 0.25f, 0.1464466f}));

TEST(Ease, ValuesHaveFixedNumbers) {
    // An enumerator inserted or removed further up shifts the ones after it, and one of these
    // lines then fails.
    EXPECT_EQ(static_cast<int>(Ease::OutCubic), 4);
    EXPECT_EQ(static_cast<int>(Ease::InCubic), 5);
    EXPECT_EQ(static_cast<int>(Ease::OutBack), 7);
    EXPECT_EQ(static_cast<int>(Ease::InOutSine), 11);
}

TEST(Ease, NumbersOutsideTheCurvesAreLinear) {
    // One number below the range, the first one after InOutSine (11), and one far off. At 0.3 a
    // linear result differs clearly from a curve such as InQuad, which gives 0.09.
    for (int value : {-1, 12, 99}) {
        EXPECT_FLOAT_EQ(EaseValue(static_cast<Ease>(value), 0.3f), 0.3f) << value;
    }
}

TEST(Ease, BounceSegmentsMeetWithoutJumps) {
    for (float edge : {1.0f / 2.75f, 2.0f / 2.75f, 2.5f / 2.75f}) {
        // The two samples lie 2e-4 apart, so the value may change by ten times that distance. This
        // leaves room for the slope on either side of the joint, while a larger step fails.
        EXPECT_NEAR(EaseValue(Ease::OutBounce, edge - 1e-4f), EaseValue(Ease::OutBounce, edge + 1e-4f), 2e-3f) << edge;
    }
}

}  // namespace
}  // namespace Rimefold
