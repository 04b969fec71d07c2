// The seven tones of every skin stay apart for players who see colour differently:
// each block's mean colour is passed through the usual simulations of the three
// kinds of colour blindness and compared in CIELAB space.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "config/game_config.h"
#include "color_vision.h"
#include "svg_raster.h"

namespace {

using namespace Rimefold::ArtTest;

TEST(ToneContrast, EveryPairOfTonesInEverySkinStaysApartUnderEachVision) {
    const Rimefold::GameConfig config = Rimefold::GameConfig::LoadFrom(RIMEFOLD_TEST_RESOURCES);
    ASSERT_FALSE(config.skins.empty());
    for (const Rimefold::BlockSkin& skin : config.skins) {
        std::vector<Vec3> means;
        for (const std::string& block : skin.blocks) {
            const Rimefold::Art::SurfacePtr picture =
                Rimefold::Art::RasterizeSvg(std::filesystem::path(RIMEFOLD_TEST_RESOURCES) / "art" / block, 32, 32);
            ASSERT_NE(picture, nullptr) << block;
            means.push_back(MeanColour(*picture));
        }
        for (const Vision& vision : Visions) {
            for (size_t a = 0; a < means.size(); ++a) {
                for (size_t b = a + 1; b < means.size(); ++b) {
                    EXPECT_GE(Distance(Lab(Seen(vision, means[a])), Lab(Seen(vision, means[b]))), MinDistance)
                        << skin.id << ": tones " << a << " and " << b << " under " << vision.name;
                }
            }
        }
    }
}

TEST(ToneContrast, SimulationsMergeRedAndGreenButKeepBlueFromYellow) {
    const Vec3 red{1, 0, 0};
    const Vec3 green{0, 0.3, 0};
    const Vec3 blue{0, 0, 1};
    const Vec3 yellow{1, 1, 0};
    const double normal = Distance(Lab(Seen(Visions[0], red)), Lab(Seen(Visions[0], green)));
    const double deutan = Distance(Lab(Seen(Visions[1], red)), Lab(Seen(Visions[1], green)));
    EXPECT_LT(deutan, normal / 2);
    EXPECT_GT(Distance(Lab(Seen(Visions[1], blue)), Lab(Seen(Visions[1], yellow))), 50);
}

}  // namespace
