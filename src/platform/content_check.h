// ContentCheck: a fast 64-bit check of many megabytes, to tell a cache file
// that was cut short or damaged from a whole one. Not a defence against
// anyone who means harm: the files it guards are the player's own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace Rimefold {

class ContentCheck {
public:
    // The whole length comes first: it is part of the check.
    explicit ContentCheck(uint64_t totalBytes);
    // The next bytes, in pieces of any size.
    void Add(std::span<const std::byte> bytes);
    // The check of everything added.
    uint64_t Value() const;

private:
    uint64_t hash_;
    uint64_t pending_ = 0;  // bytes of an unfinished 8-byte word, lowest first
    size_t pendingBytes_ = 0;
};

// The check of `bytes` at once.
uint64_t CheckOf(std::span<const std::byte> bytes);
// A check with a further value (such as a format's version) folded in.
uint64_t MixCheck(uint64_t check, uint64_t value);

}  // namespace Rimefold
