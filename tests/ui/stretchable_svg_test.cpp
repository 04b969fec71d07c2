#include "ui/stretchable_svg.h"

#include <gtest/gtest.h>

#include <string>

namespace Rimefold {
namespace {

// A 100 × 60 design: a face across the middle, a gloss strip at the top, a
// badge past the middle on the right, a dot past the middle at the bottom.
const char* const Design =
    "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='60' viewBox='0 0 100 60'>"
    "<rect x='4' y='4' width='92' height='52' rx='20'/>"
    "<rect x='10' y='6' width='80' height='12' rx='6'/>"
    "<rect x='70' y='40' width='20' height='10'/>"
    "<circle cx='20' cy='50' r='5'/>"
    "<path d='M0 0 L10 10'/>"
    "</svg>";

TEST(StretchSvg, GrowsWhatSpansTheMiddleAndMovesWhatLiesPastIt) {
    const std::string out = StretchSvg(Design, {740, 130});
    EXPECT_NE(out.find("width='740' height='130' viewBox='0 0 740 130'"), std::string::npos) << out;
    // Corners keep their radius; only the straight middle grows.
    EXPECT_NE(out.find("<rect x='4' y='4' width='732' height='122' rx='20'/>"), std::string::npos) << out;
    // The gloss spans the middle across but sits above it: wider, same height and place.
    EXPECT_NE(out.find("<rect x='10' y='6' width='720' height='12' rx='6'/>"), std::string::npos) << out;
    // Past the middle both ways: moved by the growth, size kept.
    EXPECT_NE(out.find("<rect x='710' y='110' width='20' height='10'/>"), std::string::npos) << out;
    // Left of the middle but below it: moves down only.
    EXPECT_NE(out.find("<circle cx='20' cy='120' r='5'/>"), std::string::npos) << out;
    EXPECT_NE(out.find("<path d='M0 0 L10 10'/>"), std::string::npos) << out;
}

TEST(StretchSvg, DesignSizeAndSizelessTextComeBackUnchanged) {
    EXPECT_EQ(StretchSvg(Design, {100, 60}), Design);
    const std::string sizeless = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><rect width='4'/></svg>";
    EXPECT_EQ(StretchSvg(sizeless, {50, 50}), sizeless);
    EXPECT_EQ(StretchSvg("not an svg", {50, 50}), "not an svg");
}

TEST(StretchSvg, ShrinksToo) {
    const std::string out = StretchSvg(Design, {60, 40});
    EXPECT_NE(out.find("<rect x='4' y='4' width='52' height='32' rx='20'/>"), std::string::npos) << out;
    EXPECT_NE(out.find("<rect x='30' y='20' width='20' height='10'/>"), std::string::npos) << out;
}

}  // namespace
}  // namespace Rimefold
