/*
 * Checks that a content check fed piece by piece equals the one taken over the whole, and that it
 * notices a changed bit or a changed length.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "platform/content_check.h"

namespace Rimefold {
namespace {

TEST(ContentCheckTest, PiecesOfAnySizeGiveTheCheckOfTheWhole) {
    std::vector<std::byte> bytes(1000);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::byte>(i * 31 + 7);
    const uint64_t whole = CheckOf(bytes);
    for (const size_t piece : {size_t{1}, size_t{3}, size_t{8}, size_t{13}, size_t{999}}) {
        ContentCheck check(bytes.size());
        // The last piece may be shorter: with 999 the loop adds 999 bytes, then 1.
        for (size_t at = 0; at < bytes.size(); at += piece) check.Add(std::span(bytes).subspan(at, std::min(piece, bytes.size() - at)));
        EXPECT_EQ(check.Value(), whole) << piece;
    }
    // One flipped bit in the middle must be enough to change the result.
    bytes[500] ^= std::byte{1};
    EXPECT_NE(CheckOf(bytes), whole);
    EXPECT_NE(CheckOf(std::span(bytes).first(999)), CheckOf(std::span(bytes).first(998)));
}

}  // namespace
}  // namespace Rimefold
