// Every SVG under resources/art must draw in the game: SDL_image's NanoSVG
// silently drops what it does not understand, so a broken picture shows up as a
// blank sprite at run time rather than as an error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "art_files.h"
#include "engine/sprite_size.h"
#include "svg_raster.h"

namespace {

const std::filesystem::path ArtDir = std::filesystem::path(RIMEFOLD_TEST_RESOURCES) / "art";

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The value of attribute `name` inside one tag's text, or empty when absent.
std::string AttributeOf(const std::string& tag, const std::string& name) {
    for (char quote : {'\'', '"'}) {
        const std::string key = " " + name + "=" + quote;
        const size_t at = tag.find(key);
        if (at == std::string::npos) continue;
        const size_t start = at + key.size();
        return tag.substr(start, tag.find(quote, start) - start);
    }
    return {};
}

// Gradient coordinates that NanoSVG reads as user units although they are meant
// as fractions of the shape, which makes the gradient vanish.
std::vector<std::string> BareGradientCoordinates(const std::string& svg) {
    std::vector<std::string> bad;
    for (const char* element : {"<linearGradient", "<radialGradient"}) {
        for (size_t at = svg.find(element); at != std::string::npos; at = svg.find(element, at + 1)) {
            const std::string tag = svg.substr(at, svg.find('>', at) - at);
            if (AttributeOf(tag, "gradientUnits") == "userSpaceOnUse") continue;
            for (const char* name : {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"}) {
                const std::string value = AttributeOf(tag, name);
                if (!value.empty() && value.back() != '%') bad.push_back(AttributeOf(tag, "id") + " " + name + "=" + value);
            }
        }
    }
    return bad;
}

std::string TestName(const testing::TestParamInfo<std::filesystem::path>& info) {
    std::string name = info.param.generic_string();
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

class ArtFileTest : public testing::TestWithParam<std::filesystem::path> {};

TEST_P(ArtFileTest, DrawsWithEveryFeatureNanoSvgSupports) {
    const std::filesystem::path file = ArtDir / GetParam();
    const std::string svg = ReadText(file);

    // The engine sizes sprites from the root element before it rasterises them.
    const std::optional<Rimefold::Vec2> size = Rimefold::SvgSize(svg);
    ASSERT_TRUE(size.has_value()) << "no width/height or viewBox";
    EXPECT_GT(size->x, 0);
    EXPECT_GT(size->y, 0);

    for (const char* unsupported : {"<text", "<filter", "filter=", "<use", "<clipPath", "<mask", "<image"}) {
        EXPECT_EQ(svg.find(unsupported), std::string::npos) << unsupported << " is not drawn by NanoSVG";
    }
    EXPECT_EQ(BareGradientCoordinates(svg), std::vector<std::string>{}) << "write gradient coordinates as percentages";

    const Rimefold::Art::SurfacePtr picture = Rimefold::Art::RasterizeSvg(file, 48, 48);
    ASSERT_NE(picture, nullptr) << SDL_GetError();
    EXPECT_GT(picture->w, 0);
    EXPECT_GT(picture->h, 0);
    EXPECT_GT(Rimefold::Art::CoveredShare(*picture), 0.02) << "the picture is (nearly) blank";
}

INSTANTIATE_TEST_SUITE_P(EveryFile, ArtFileTest, testing::ValuesIn(Rimefold::Art::ListSvgFiles(ArtDir)), TestName);

TEST(ArtFileChecks, FlagBareGradientFractionsButNotPercentagesOrUserSpace) {
    EXPECT_EQ(BareGradientCoordinates("<linearGradient id='a' x1='0' y1='0' x2='0' y2='1'>"),
              (std::vector<std::string>{"a x1=0", "a y1=0", "a x2=0", "a y2=1"}));
    EXPECT_EQ(BareGradientCoordinates("<radialGradient id='b' cx=\"50%\" r='0.5'>"), std::vector<std::string>{"b r=0.5"});
    EXPECT_TRUE(BareGradientCoordinates("<linearGradient id='c' x1='0%' y1='0%' x2='0%' y2='100%'>").empty());
    EXPECT_TRUE(BareGradientCoordinates("<linearGradient id='d' gradientUnits='userSpaceOnUse' x1='0' y2='158'>").empty());
}

TEST(ArtFileChecks, BrokenFileDoesNotRasterise) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("rimefold_art_broken_" + std::to_string(::getpid()) + ".svg");
    std::ofstream(file) << "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'><rect width='64' he";
    const Rimefold::Art::SurfacePtr picture = Rimefold::Art::RasterizeSvg(file, 48, 48);
    // NanoSVG may still return an empty image for a cut file; either way nothing is drawn.
    EXPECT_TRUE(picture == nullptr || Rimefold::Art::CoveredShare(*picture) == 0);
    std::filesystem::remove(file);
}

}  // namespace
