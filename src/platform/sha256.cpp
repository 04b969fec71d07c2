/*
 * Computes SHA-256 and HMAC-SHA256 over bytes in memory. Hasher takes a message in pieces of any
 * length, compresses each full block into its eight state words and holds the remainder until more
 * data or the padding completes it. Sha256 runs one Hasher over one span; HmacSha256 runs two, the
 * second taking in the first one's digest. A Hasher serves a single message, as Finish pads
 * through Add and so changes the state.
 */
#include "platform/sha256.h"

#include <algorithm>

namespace Rimefold::OwnSha256 {
namespace {

constexpr size_t BlockSize = 64;

constexpr std::array<uint32_t, 64> RoundConstants = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// n must lie between 1 and 31, as a shift by 32 is undefined; the calls here use 2 to 25.
constexpr uint32_t RotateRight(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

class Hasher {
public:
    // Between calls filled_ stays below BlockSize. Adding 100 bytes compresses 64 and holds 36; 50
    // more give 28 to complete that block and leave 22 held.
    void Add(std::span<const uint8_t> data) {
        length_ += data.size();
        if (filled_ > 0) {
            const size_t take = std::min(BlockSize - filled_, data.size());
            std::copy_n(data.begin(), take, block_.begin() + static_cast<std::ptrdiff_t>(filled_));
            filled_ += take;
            data = data.subspan(take);
            // The data is used up here. Going on would set filled_ to 0 and lose the bytes held.
            if (filled_ < BlockSize) return;
            Compress(block_.data());
            filled_ = 0;
        }
        // Whole blocks straight from the data: copying each first cost a third of the time.
        for (; data.size() >= BlockSize; data = data.subspan(BlockSize)) Compress(data.data());
        std::copy(data.begin(), data.end(), block_.begin());
        filled_ = data.size();
    }

    Crypto::Digest Finish() {
        // Taken before the padding, because Add counts padding bytes in length_ as well.
        const uint64_t bits = length_ * 8;
        const uint8_t one = 0x80;
        Add({&one, 1});
        // Zeros run until 8 bytes are left in a block for the length. A 60-byte message has 61
        // with the marker, so 3 zeros end that block and 56 open another.
        const uint8_t zero = 0;
        while (filled_ != BlockSize - 8) Add({&zero, 1});
        std::array<uint8_t, 8> tail{};
        // Highest byte first: a 3-byte message is 24 bits, so seven zeros and then 0x18.
        for (size_t i = 0; i < 8; ++i) tail[i] = static_cast<uint8_t>(bits >> (56 - 8 * i));
        // These 8 bytes complete the block, so the last Compress has run before state_ is read.
        Add(tail);
        Crypto::Digest digest{};
        for (size_t i = 0; i < 32; ++i) digest[i] = static_cast<uint8_t>(state_[i / 4] >> (24 - 8 * (i % 4)));
        return digest;
    }

private:
    void Compress(const uint8_t* block) {
        std::array<uint32_t, 64> w{};
        for (size_t i = 0; i < 16; ++i) {
            // Shifts read the word highest byte first on any processor and need no alignment,
            // which matters as Add passes pointers into the caller's data.
            w[i] = (uint32_t{block[4 * i]} << 24) | (uint32_t{block[4 * i + 1]} << 16) |
                   (uint32_t{block[4 * i + 2]} << 8) | uint32_t{block[4 * i + 3]};
        }
        for (size_t i = 16; i < 64; ++i) {
            const uint32_t s0 = RotateRight(w[i - 15], 7) ^ RotateRight(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const uint32_t s1 = RotateRight(w[i - 2], 17) ^ RotateRight(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        // The working variables a..h in registers, not shifted through an array each round.
        uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
        uint32_t e = state_[4], f = state_[5], g = state_[6], h = state_[7];
        for (size_t i = 0; i < 64; ++i) {
            const uint32_t s1 = RotateRight(e, 6) ^ RotateRight(e, 11) ^ RotateRight(e, 25);
            const uint32_t choice = (e & f) ^ (~e & g);
            const uint32_t t1 = h + s1 + choice + RoundConstants[i] + w[i];
            const uint32_t s0 = RotateRight(a, 2) ^ RotateRight(a, 13) ^ RotateRight(a, 22);
            const uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
            // The order matters: each variable takes its neighbour's old value, and e needs d
            // before d is overwritten.
            h = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + s0 + majority;
        }
        // Added to the old state, not put in its place, so that each block's result depends on all
        // the blocks before it.
        state_[0] += a;
        state_[1] += b;
        state_[2] += c;
        state_[3] += d;
        state_[4] += e;
        state_[5] += f;
        state_[6] += g;
        state_[7] += h;
    }

    std::array<uint32_t, 8> state_ = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                      0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::array<uint8_t, BlockSize> block_{};
    size_t filled_ = 0;
    uint64_t length_ = 0;
};

}  // namespace

Crypto::Digest Sha256(std::span<const uint8_t> data) {
    Hasher hasher;
    hasher.Add(data);
    return hasher.Finish();
}

Crypto::Digest HmacSha256(std::span<const uint8_t> key, std::span<const uint8_t> data) {
    std::array<uint8_t, BlockSize> padded{};
    // A key of up to 64 bytes is used as it is, with zeros after it; a longer one is replaced by
    // its 32-byte digest.
    if (key.size() > BlockSize) {
        const Crypto::Digest hashed = Sha256(key);
        std::copy(hashed.begin(), hashed.end(), padded.begin());
    } else {
        std::copy(key.begin(), key.end(), padded.begin());
    }
    std::array<uint8_t, BlockSize> inner{};
    std::array<uint8_t, BlockSize> outer{};
    for (size_t i = 0; i < BlockSize; ++i) {
        inner[i] = padded[i] ^ 0x36;
        outer[i] = padded[i] ^ 0x5c;
    }
    Hasher first;
    first.Add(inner);
    first.Add(data);
    const Crypto::Digest innerDigest = first.Finish();
    Hasher second;
    second.Add(outer);
    second.Add(innerDigest);
    return second.Finish();
}

}  // namespace Rimefold::OwnSha256
