/*
 * Checks that bytes become lower-case hex text and that the matching test for such text accepts
 * that output, the empty text included, and refuses everything else it is given here.
 */
#include "platform/hex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Rimefold {
namespace {

TEST(HexTest, BytesReadAsTwoLowerCaseDigitsHighHalfFirst) {
    const struct {
        std::vector<uint8_t> bytes;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{0x00}, "00"},
        {{0x0f, 0xf0}, "0ff0"},
        {{0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef}, "0123456789abcdef"},
        {{0xff, 0xa5}, "ffa5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LowerHex(c.bytes), c.text);
        EXPECT_TRUE(IsLowerHex(c.text)) << c.text;
    }
}

TEST(HexTest, OnlyLowerCaseHexDigitsPass) {
    // The last four are the ASCII neighbours of the ranges 0-9 and a-z, where a bound off by one
    // would show.
    for (const char* bad : {"0123456789ABCDEF", "0g", " 00", "00 ", "-1", "0x10", "/", ":", "`", "{"}) {
        EXPECT_FALSE(IsLowerHex(bad)) << bad;
    }
}

}  // namespace
}  // namespace Rimefold
