// MusicCache: the finished music loops and sound effects kept in the player's
// data folder, so a clip made once is mapped from there on later runs, not made
// again.
//
// One file per track or effect: a header (the synthesiser's version, the number of
// samples, a check of them) and the 16-bit samples. A file is trusted only
// when all of it agrees: a damaged, cut-short or stale one (the synthesiser
// has changed since) is removed and the loop made again. Files are written
// under a temporary name and renamed, so a crash never leaves half of one.
// Not in the browser, whose files live in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "audio/music_track.h"

namespace Rimefold {

class MappedSamples;

class MusicCache {
public:
    // Creates the folder when missing; one that cannot be used leaves the cache empty.
    explicit MusicCache(std::filesystem::path folder);
    // The clips the build made and ships beside the program: only read, never changed
    // (a damaged one is passed over and logged); Store makes nothing.
    static MusicCache Shipped(std::filesystem::path folder);

    // The stored loop of `track`, of `count` samples, mapped; null when there is none to trust.
    std::unique_ptr<MappedSamples> Load(MusicTrack track, size_t count) const;
    // Stores the `count` samples that `produce` writes a stretch at a time
    // (samples [from, from + out.size()) into out) and maps them; null, with
    // nothing left behind, on failure.
    std::unique_ptr<MappedSamples> Store(MusicTrack track, size_t count,
                                         const std::function<void(size_t from, std::span<int16_t> out)>& produce) const;
    // The same for a clip by its own name (an effect's), whose length only its
    // synthesis knows: loaded as long as it was stored, when that is 1 to `most` samples.
    std::unique_ptr<MappedSamples> LoadAsStored(std::string_view name, size_t most) const;
    std::unique_ptr<MappedSamples> Store(std::string_view name, size_t count,
                                         const std::function<void(size_t from, std::span<int16_t> out)>& produce) const;

private:
    std::filesystem::path FileFor(std::string_view name) const;
    std::unique_ptr<MappedSamples> Load(std::string_view name, size_t least, size_t most) const;

    MusicCache() = default;

    std::filesystem::path folder_;
    bool usable_ = false;
    bool readOnly_ = false;
};

}  // namespace Rimefold
