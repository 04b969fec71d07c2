// The colour-blind marks: on every block of every skin each mark stands out from the
// block under each simulated kind of colour blindness, and the seven marks differ by
// shape alone, so a player who cannot tell two tones apart can still tell their marks.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "color_vision.h"
#include "config/game_config.h"
#include "svg_raster.h"
#include "ui/svg_overlay.h"
#include "views/block_sprite.h"

namespace {

using namespace Rimefold::ArtTest;
using Rimefold::Art::RasterizeSvgText;
using Rimefold::Art::SurfacePtr;

constexpr int Side = 64;
// How far, in CIELAB units, the mark must move what the player sees where it lies.
constexpr double MinMarkContrast = 25.0;
// Two marks whose footprints overlap more than this would read as the same shape.
constexpr double MaxOverlap = 0.8;

const std::filesystem::path Art = std::filesystem::path(RIMEFOLD_TEST_RESOURCES) / "art";

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Vec3 LinearAt(const SDL_Surface& s, int x, int y) {
    const auto* p = static_cast<const Uint8*>(s.pixels) + static_cast<long>(y) * s.pitch + 4 * x;
    return {ToLinear(p[0] / 255.0), ToLinear(p[1] / 255.0), ToLinear(p[2] / 255.0)};
}

// The pixels the mark changes: where the marked and the plain picture differ visibly.
std::vector<bool> Footprint(const SDL_Surface& plain, const SDL_Surface& marked) {
    std::vector<bool> inside(static_cast<size_t>(Side * Side));
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            const double d = Distance(Lab(LinearAt(plain, x, y)), Lab(LinearAt(marked, x, y)));
            inside[static_cast<size_t>(y) * Side + static_cast<size_t>(x)] = d > 8.0;
        }
    }
    return inside;
}

double Overlap(const std::vector<bool>& a, const std::vector<bool>& b) {
    double both = 0;
    double either = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    return either > 0 ? both / either : 1.0;
}

TEST(BlockMarks, EveryMarkStandsOutOnEveryBlockUnderEachVision) {
    const Rimefold::GameConfig config = Rimefold::GameConfig::LoadFrom(RIMEFOLD_TEST_RESOURCES);
    ASSERT_FALSE(config.skins.empty());
    for (const Rimefold::BlockSkin& skin : config.skins) {
        ASSERT_EQ(skin.blocks.size(), 7u) << skin.id;
        for (int tone = 0; tone < 7; ++tone) {
            SCOPED_TRACE(skin.id + " tone " + std::to_string(tone));
            const std::string block = ReadText(Art / skin.blocks[static_cast<size_t>(tone)]);
            const std::optional<std::string> marked = Rimefold::OverlaySvg(block, ReadText(Art / Rimefold::MarkFile(tone)));
            ASSERT_TRUE(marked);
            const SurfacePtr plainPicture = RasterizeSvgText(block, Side, Side);
            const SurfacePtr markedPicture = RasterizeSvgText(*marked, Side, Side);
            ASSERT_TRUE(plainPicture && markedPicture);
            const std::vector<bool> footprint = Footprint(*plainPicture, *markedPicture);
            const long pixels = std::count(footprint.begin(), footprint.end(), true);
            // Small enough to leave the block's own look, large enough to see on a phone.
            EXPECT_GT(pixels, Side * Side / 20);
            EXPECT_LT(pixels, Side * Side / 4);
            for (const Vision& vision : Visions) {
                double change = 0;
                for (int i = 0; i < Side * Side; ++i) {
                    if (!footprint[static_cast<size_t>(i)]) continue;
                    const Vec3 before = Seen(vision, LinearAt(*plainPicture, i % Side, i / Side));
                    const Vec3 after = Seen(vision, LinearAt(*markedPicture, i % Side, i / Side));
                    change += Distance(Lab(before), Lab(after));
                }
                EXPECT_GE(change / static_cast<double>(pixels), MinMarkContrast) << vision.name;
            }
        }
    }
}

TEST(BlockMarks, TheSevenMarksDifferByShape) {
    // On a plain grey square, so that only the shapes count.
    const std::string square =
        "<svg xmlns='http://www.w3.org/2000/svg' width='128' height='128' viewBox='0 0 128 128'>"
        "<rect width='128' height='128' fill='#808080'/></svg>";
    const SurfacePtr plain = RasterizeSvgText(square, Side, Side);
    std::vector<std::vector<bool>> footprints;
    for (int tone = 0; tone < 7; ++tone) {
        const std::optional<std::string> marked = Rimefold::OverlaySvg(square, ReadText(Art / Rimefold::MarkFile(tone)));
        ASSERT_TRUE(marked) << tone;
        const SurfacePtr picture = RasterizeSvgText(*marked, Side, Side);
        footprints.push_back(Footprint(*plain, *picture));
    }
    for (size_t a = 0; a < footprints.size(); ++a) {
        for (size_t b = a + 1; b < footprints.size(); ++b) {
            EXPECT_LT(Overlap(footprints[a], footprints[b]), MaxOverlap) << "marks " << a << " and " << b;
        }
    }
}

TEST(BlockMarks, AnOverlayNeedsTwoWholePictures) {
    EXPECT_FALSE(Rimefold::OverlaySvg("<svg width='1' height='1'>", "<svg></svg>"));
    EXPECT_FALSE(Rimefold::OverlaySvg("<svg width='1' height='1'></svg>", "a circle"));
    EXPECT_EQ(Rimefold::OverlaySvg("<svg w='1'><rect/></svg>", "<svg x='2'><circle/></svg>"),
              "<svg w='1'><rect/><g><circle/></g>\n</svg>");
}

}  // namespace
