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
#include "svg_raster.h"

namespace {

using Vec3 = std::array<double, 3>;
using Matrix = std::array<Vec3, 3>;

// The usual full-severity simulation matrices, applied in linear RGB.
struct Vision {
    const char* name;
    Matrix m;
};
constexpr std::array<Vision, 4> Visions{{
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
}};

// Below this CIELAB distance two tones start to look alike at a glance.
constexpr double MinDistance = 10.0;

double ToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// Mean linear-RGB colour of the covered pixels of a picture.
Vec3 MeanColour(const SDL_Surface& s) {
    Vec3 sum{};
    double weight = 0;
    for (int y = 0; y < s.h; ++y) {
        const auto* row = static_cast<const Uint8*>(s.pixels) + static_cast<long>(y) * s.pitch;
        for (int x = 0; x < s.w; ++x) {
            const double a = row[4 * x + 3] / 255.0;
            for (int c = 0; c < 3; ++c) sum[c] += a * ToLinear(row[4 * x + c] / 255.0);
            weight += a;
        }
    }
    for (double& c : sum) c /= weight;
    return sum;
}

Vec3 Lab(const Vec3& linear) {
    const double x = (0.4124 * linear[0] + 0.3576 * linear[1] + 0.1805 * linear[2]) / 0.95047;
    const double y = 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2];
    const double z = (0.0193 * linear[0] + 0.1192 * linear[1] + 0.9505 * linear[2]) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

Vec3 Seen(const Vision& v, const Vec3& linear) {
    Vec3 out{};
    for (int i = 0; i < 3; ++i) {
        double c = 0;
        for (int j = 0; j < 3; ++j) c += v.m[i][j] * linear[j];
        out[i] = std::clamp(c, 0.0, 1.0);
    }
    return out;
}

double Distance(const Vec3& a, const Vec3& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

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
