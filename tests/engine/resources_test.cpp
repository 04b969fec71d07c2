/*
 * Checks the path from files on disk to usable assets: reading the size of SVG and PNG data,
 * rewriting an SVG to fill a box, decoding WAV bytes, and serving named files through Resources.
 * The size and WAV tests work on strings built in memory. The Resources tests share a fixture that
 * makes a temporary folder, points the process-wide root at it and captures log lines, then undoes
 * all of that. Several of them count log lines or file reads to prove that a repeated request
 * costs nothing more.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/resources.h"
#include "engine/sprite_size.h"
#include "engine/wav_reader.h"
#include "platform/log.h"
#include "platform/resource_folder.h"

namespace Rimefold {
namespace {

TEST(SpriteSizeTest, SvgSizeComesFromWidthAndHeightOrTheViewBox) {
    struct Case {
        const char* svg;
        std::optional<Vec2> size;
    };
    // A percentage is no size in units, so the third case falls back to the view box, whose last
    // two numbers give 40 by 20 whatever its origin. stroke-width must not be mistaken for width,
    // and a view box with a zero side gives no size.
    const Case cases[] = {
        {"<svg xmlns='http://www.w3.org/2000/svg' width='120' height='64px'>", Vec2{120, 64}},
        {"<?xml version='1.0'?>\n<svg viewBox=\"0 0 300, 150\" stroke-width='3'>", Vec2{300, 150}},
        {"<svg width='100%' height='100%' viewBox='-10 -10 40 20'>", Vec2{40, 20}},
        {"<svg stroke-width='2' viewBox='0 0 0 10'>", std::nullopt},
        {"<html>", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.svg);
        const std::optional<Vec2> size = SvgSize(c.svg);
        // Stops here on a mismatch, so the comparison below never dereferences an empty expected
        // size.
        ASSERT_EQ(size.has_value(), c.size.has_value());
        if (size) {
            EXPECT_EQ(*size, *c.size);
        }
    }
}

// Whitespace after the closing tag is allowed; a closing tag that is cut or absent is not.
TEST(SpriteSizeTest, AnSvgCutShortIsNotWhole) {
    EXPECT_TRUE(SvgIsWhole("<svg width='2' height='2'><rect/></svg>\n  "));
    EXPECT_FALSE(SvgIsWhole("<svg width='2' height='2'><rect/></sv"));
    EXPECT_FALSE(SvgIsWhole("<svg width='2' height='2'><rect/>"));
    EXPECT_FALSE(SvgIsWhole(""));
}

TEST(SpriteSizeTest, AnSvgStretchedToABoxFillsItWithItsOwnDrawing) {
    struct Case {
        const char* svg;
        std::optional<std::string> stretched;
    };
    // The result is compared as exact text, so quotes and attribute order count. Existing
    // attributes are changed in place, and new ones go at the end of the opening tag, before '/>'
    // when it closes itself. Without a view box, the old size 120 by 64 becomes one, since
    // otherwise the drawing would keep its scale instead of filling the new box. With no size to
    // start from, there is no result.
    const Case cases[] = {
        {"<svg xmlns='http://www.w3.org/2000/svg' width='120' height='64' viewBox='0 0 12 6.4'><rect/></svg>",
         "<svg xmlns='http://www.w3.org/2000/svg' width='300' height='40' viewBox='0 0 12 6.4' "
         "preserveAspectRatio='none'><rect/></svg>"},
        {"<svg width=\"120\" height=\"64\" preserveAspectRatio=\"xMidYMid\"><rect/></svg>",
         "<svg width=\"300\" height=\"40\" preserveAspectRatio=\"none\" viewBox='0 0 120.000000 "
         "64.000000'><rect/></svg>"},
        {"<svg viewBox='0 0 12 6'/>", "<svg viewBox='0 0 12 6' width='300' height='40' preserveAspectRatio='none'/>"},
        {"<svg stroke-width='2'><rect/></svg>", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.svg);
        EXPECT_EQ(SvgStretchedTo(c.svg, 300, 40), c.stretched);
    }
}

TEST(SpriteSizeTest, PngSizeComesFromItsHeader) {
    std::string png = "\x89PNG\r\n\x1a\n";
    // The lengths are passed explicitly because the data holds zero bytes, which would end a plain
    // C string early.
    png += std::string("\0\0\0\x0dIHDR", 8);
    // Width and height are big-endian: 0x012C is 300 and 0x20 is 32.
    png += std::string("\0\0\x01\x2c\0\0\0\x20", 8);
    EXPECT_EQ(PngSize(png), (Vec2{300, 32}));
    // Twenty bytes end just after the width, so the height is absent and no size may be reported.
    EXPECT_FALSE(PngSize(png.substr(0, 20)));
    EXPECT_FALSE(PngSize("GIF89a and some more bytes here"));
}

// Builds a minimal WAV file in memory: the RIFF header, a 16-byte fmt chunk and one data chunk.
// The helpers write the low byte first, as the format requires on any host.
std::string Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, const std::string& data) {
    std::string out = "RIFF";
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF); };
    auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF); };
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the fmt chunk and 8
    // for the data header make 36, plus the samples.
    u32(static_cast<uint32_t>(36 + data.size()));
    out += "WAVEfmt ";
    u32(16);
    u16(format);
    u16(channels);
    u32(rate);
    u32(rate * channels * bits / 8);
    u16(static_cast<uint16_t>(channels * bits / 8));
    u16(bits);
    out += "data";
    u32(static_cast<uint32_t>(data.size()));
    return out + data;
}

TEST(WavReaderTest, ReadsPcmAndFloatAndResamplesTo48k) {
    std::string error;
    // One stereo frame: the little-endian samples are 0x4000 and 0xC000, that is 16384 and -16384,
    // which over 32768 give the two halves.
    const std::string pcm = Wav(1, 2, 48000, 16, std::string("\x00\x40\x00\xC0", 4));  // +0.5, −0.5
    auto clip = ReadWav("pcm", pcm, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_FLOAT_EQ(clip->At(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(clip->At(0, 1), -0.5f);

    std::string floats(4 * 240, '\0');
    for (int i = 0; i < 240; ++i) {
        const float v = static_cast<float>(i) / 256.0f;  // in range, and exact in the clip's 16 bits
        std::memcpy(&floats[static_cast<size_t>(i) * 4], &v, 4);
    }
    // Format 3 is IEEE float. Going from 24000 to 48000 doubles 240 frames to 480, so output frame
    // 3 falls halfway between inputs 1 and 2, at 1.5 / 256.
    clip = ReadWav("slow", Wav(3, 1, 24000, 32, floats), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Frames(), 480u);
    EXPECT_FLOAT_EQ(clip->At(3, 0), 1.5f / 256.0f);

    // Eight-bit PCM is refused, and so is a header with no chunks after it.
    EXPECT_FALSE(ReadWav("bad", Wav(1, 1, 48000, 8, "abcd"), error));
    EXPECT_FALSE(ReadWav("bad", "RIFF....WAVE", error));
}

// Resources and Log keep their state for the whole process, so the fixture clears it on both sides
// of each test. The process id in the folder name keeps test programs running at the same time
// apart.
class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest() {
        folder = std::filesystem::temp_directory_path() / ("rimefold_res_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "Art");
        std::ofstream(folder / "GameConfig.json") << "{\"a\":1}";
        std::ofstream(folder / "Art" / "flake.svg") << "<svg width='10' height='20'></svg>";
        Resources::SetRoot(folder.string());
        Resources::Clear();
        Log::SetSink([this](LogLevel, std::string_view line) { logged.emplace_back(line); });
    }
    ~ResourcesTest() override {
        // The sink captures this, so it has to go before the logged vector is destroyed.
        Log::SetSink({});
        Resources::Clear();
        Resources::SetRoot("");
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    std::vector<std::string> logged;
};

TEST_F(ResourcesTest, NamedAssetsLoadOnceAndMissingOnesAreReportedOnce) {
    EXPECT_EQ(Resources::Config("GameConfig"), "{\"a\":1}");
    const Sprite* flake = Resources::GetSprite("Art/flake");
    ASSERT_NE(flake, nullptr);
    EXPECT_EQ(flake->naturalSize, (Vec2{10, 20}));
    // The same pointer, not just an equal sprite, shows that the second request was served from
    // what was already loaded.
    EXPECT_EQ(Resources::GetSprite("Art/flake"), flake);

    EXPECT_EQ(Resources::GetSprite("Art/missing"), nullptr);
    EXPECT_EQ(Resources::GetSprite("Art/missing"), nullptr);
    EXPECT_FALSE(Resources::Text("Localization/strings"));
    // One line for the sprite asked for twice and one for the absent text.
    EXPECT_EQ(logged.size(), 2u);
}

TEST_F(ResourcesTest, NamesThatLeaveTheFolderAreRefused) {
    // The file really exists next to the folder, so a refusal cannot be explained by there being
    // nothing to read.
    std::ofstream(folder.parent_path() / "outside.json") << "secret";
    for (const std::string& name : {std::string("../outside"), std::string("Art/../../outside"), std::string("/etc/passwd")}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Resources::Config(name));
    }
    std::filesystem::remove(folder.parent_path() / "outside.json");
}

// Covers four ways to fail: a file cut in the middle of a tag, a drawing without a size, a
// directory named like a sprite, and a name that leaves the folder.
TEST_F(ResourcesTest, AnUnusableSpriteIsLoggedOnceHoweverOftenItIsAskedFor) {
    std::ofstream(folder / "Art" / "cut.svg") << "<svg width='10' height='20'><rect width='5' he";
    std::ofstream(folder / "Art" / "sizeless.svg") << "<svg><rect/></svg>";
    std::filesystem::create_directories(folder / "Art" / "folder.svg");
    for (const std::string& name : {std::string("Art/cut"), std::string("Art/sizeless"), std::string("Art/folder"),
                                    std::string("../Art/flake")}) {
        SCOPED_TRACE(name);
        logged.clear();
        EXPECT_EQ(Resources::GetSprite(name), nullptr);
        // The first request may log more than one line; what matters is that the next five add
        // none.
        const size_t firstTime = logged.size();
        EXPECT_GE(firstTime, 1u);
        for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(Resources::GetSprite(name), nullptr);
        EXPECT_EQ(logged.size(), firstTime) << logged.back();
    }
}

TEST_F(ResourcesTest, SvgMadeInCodeNeedsASize) {
    EXPECT_NE(Resources::SpriteFromSvg("Code/dot", "<svg viewBox='0 0 4 4'><circle r='2'/></svg>"), nullptr);
    EXPECT_EQ(Resources::SpriteFromSvg("Code/broken", "<svg><circle r='2'/></svg>"), nullptr);
}

TEST_F(ResourcesTest, SvgSourcesAreKeptPerFolderAndWithinTheirBudget) {
    std::map<std::filesystem::path, int> reads;
    // Replaces the file reader with one that counts reads per path. It refers to the local map, so
    // it is taken out again at the end of the test.
    ResourceFolder::SetFileReader([&reads](const std::filesystem::path& path) -> std::optional<std::string> {
        ++reads[path];
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    });
    // The padding alone equals the whole budget, so the tags around it push the source past it.
    const std::string big = "<svg width='1' height='1'><!--" + std::string(Resources::KeptSvgBytes, ' ') + "--></svg>";
    std::ofstream(folder / "Art" / "big.svg") << big;
    for (int ask = 0; ask < 3; ++ask) {
        ASSERT_NE(Resources::SvgSource("Art/flake.svg"), nullptr);
        EXPECT_EQ(*Resources::SvgSource("Art/flake.svg"), "<svg width='10' height='20'></svg>");
        // Past the budget it is still served, read afresh each time rather than kept.
        ASSERT_NE(Resources::SvgSource("Art/big.svg"), nullptr);
        EXPECT_EQ(Resources::SvgSource("Art/big.svg")->size(), big.size());
    }
    EXPECT_EQ(reads[folder / "Art" / "flake.svg"], 1);
    // Two requests in each of three rounds, all of them read from disk.
    EXPECT_EQ(reads[folder / "Art" / "big.svg"], 6);

    // Another folder's file of the same name is its own.
    const std::filesystem::path other = folder / "other";
    std::filesystem::create_directories(other / "Art");
    std::ofstream(other / "Art" / "flake.svg") << "<svg width='4' height='4'></svg>";
    Resources::SetRoot(other.string());
    ASSERT_NE(Resources::SvgSource("Art/flake.svg"), nullptr);
    EXPECT_EQ(*Resources::SvgSource("Art/flake.svg"), "<svg width='4' height='4'></svg>");
    Resources::SetRoot(folder.string());
    EXPECT_EQ(*Resources::SvgSource("Art/flake.svg"), "<svg width='10' height='20'></svg>");
    // Switching roots did not drop the first folder's copy: coming back to it needs no second
    // read.
    EXPECT_EQ(reads[folder / "Art" / "flake.svg"], 1);
    EXPECT_TRUE(logged.empty()) << logged.front();
    ResourceFolder::SetFileReader({});
}

}  // namespace
}  // namespace Rimefold
