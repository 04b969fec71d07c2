/*
 * Computes a running 64-bit check that does not depend on how the bytes are cut into pieces. Add
 * mixes whole 8-byte words and carries up to seven bytes over to the next call; Value mixes that
 * remainder in without changing the state.
 */
#include "platform/content_check.h"

#include <cstring>

namespace Rimefold {

uint64_t MixCheck(uint64_t h, uint64_t v) {
    h ^= v * 0x9E3779B97F4A7C15ull;
    h = (h << 27) | (h >> 37);
    return h * 0xC2B2AE3D27D4EB4Full + 0x165667B19E3779F9ull;
}

ContentCheck::ContentCheck(uint64_t totalBytes) : hash_(0x27D4EB2F165667C5ull ^ totalBytes) {}

void ContentCheck::Add(std::span<const std::byte> bytes) {
    // Eight bytes a step, in the machine's own order, as a word read from memory.
    while (!bytes.empty() && pendingBytes_ > 0) {
        std::memcpy(reinterpret_cast<unsigned char*>(&pending_) + pendingBytes_, bytes.data(), 1);
        bytes = bytes.subspan(1);
        if (++pendingBytes_ == 8) {
            hash_ = MixCheck(hash_, pending_);
            pending_ = 0;
            pendingBytes_ = 0;
        }
    }
    if (bytes.empty()) return;
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, 8);
        hash_ = MixCheck(hash_, word);
    }
    // Here pending_ is zero, so the bytes not filled stay zero. A first piece of 20 bytes mixes
    // two words and leaves 4 bytes waiting.
    std::memcpy(&pending_, bytes.data() + i, bytes.size() - i);
    pendingBytes_ = bytes.size() - i;
}

uint64_t ContentCheck::Value() const { return MixCheck(hash_, pending_); }

uint64_t CheckOf(std::span<const std::byte> bytes) {
    ContentCheck check(bytes.size());
    check.Add(bytes);
    return check.Value();
}

}  // namespace Rimefold
