/*
 * Stamps and checks the headers of kept clips. KeptClipHeaderFor writes the same constants that
 * HeaderFits later compares, so a change to any of them makes earlier clips count as stale.
 */
#include "audio/kept_clip.h"

#include "platform/content_check.h"

namespace Rimefold {
namespace {

constexpr std::array<char, 4> Magic = {'R', 'F', 'M', 'L'};
constexpr uint32_t FormatVersion = 1;
// What the music is made by (the synthesiser's sources), computed by the build.
constexpr uint64_t SynthKey = RIMEFOLD_SYNTH_KEY;

}  // namespace

uint64_t ThisSynthKey() { return SynthKey; }

KeptClipHeader KeptClipHeaderFor(uint64_t count, uint64_t check) {
    return {.magic = Magic, .version = FormatVersion, .synthKey = SynthKey, .sampleCount = count, .sampleCheck = check};
}

// Both bounds are inclusive: least and most of 1000 accept exactly 1000 samples.
bool HeaderFits(const KeptClipHeader& header, size_t least, size_t most) {
    return header.magic == Magic && header.version == FormatVersion && header.synthKey == SynthKey &&
           header.sampleCount >= least && header.sampleCount <= most;
}

uint64_t SampleCheckOf(std::span<const int16_t> samples) { return CheckOf(std::as_bytes(samples)); }

// The order matters: the cheap header and length tests come first, so mismatched samples are never
// run through the check.
bool Trustworthy(const KeptClip& clip, size_t least, size_t most) {
    return HeaderFits(clip.header, least, most) && clip.samples.size() == clip.header.sampleCount &&
           SampleCheckOf(clip.samples) == clip.header.sampleCheck;
}

}  // namespace Rimefold
