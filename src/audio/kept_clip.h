// The form in which a made clip is kept between runs, as a file of the data folder
// (MusicCache) or a record of the browser's own storage (ClipStore): a header (the
// format, the synthesiser that made it, the number of samples and a check of them)
// and the 16-bit samples. A kept clip is trusted only when all of it agrees.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Rimefold {

struct KeptClipHeader {
    std::array<char, 4> magic{};
    uint32_t version = 0;
    uint64_t synthKey = 0;  // what made the samples: another build's synthesiser is never trusted
    uint64_t sampleCount = 0;
    uint64_t sampleCheck = 0;
};
static_assert(sizeof(KeptClipHeader) == 32, "the header is read and written as it lies in memory");

// A clip as a store hands it back: its header and its samples, unchecked.
struct KeptClip {
    KeptClipHeader header;
    std::vector<int16_t> samples;
};

// What this build's synthesiser is: the key of everything it makes.
uint64_t ThisSynthKey();
// The header of `count` samples whose check is `check`, made by this build.
KeptClipHeader KeptClipHeaderFor(uint64_t count, uint64_t check);
// The header is this format's, by this build's synthesiser, for `least` to `most` samples.
bool HeaderFits(const KeptClipHeader& header, size_t least, size_t most);
// The check of samples, as the header keeps it (ContentCheck of their bytes).
uint64_t SampleCheckOf(std::span<const int16_t> samples);
// The header fits, and the samples are all there and agree with its check.
bool Trustworthy(const KeptClip& clip, size_t least, size_t most);

}  // namespace Rimefold
