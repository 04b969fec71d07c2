// RasterCache: rasterised pictures kept on disk in the player's data folder,
// so a picture made once at a size is read back, not made again, on later runs.
//
// One file per picture and size: a header (what it was made from, its size,
// a check of its pixels) and the RGBA pixels. A file is trusted only when all
// of it agrees: a damaged, cut-short or stale file (its picture's source or
// the rasteriser changed) is removed and the picture made again. Files are
// written under a temporary name and renamed, so a crash never leaves half of
// one. Safe to use from several threads for different files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

struct SDL_Surface;

namespace Rimefold {

class RasterCache {
public:
    // Most the folder may hold; past it the whole cache starts afresh at the next run.
    static constexpr uintmax_t MaxBytes = 160u * 1024u * 1024u;

    // Creates the folder when missing; a folder that cannot be used leaves the cache empty.
    explicit RasterCache(std::filesystem::path folder);

    // What identifies a picture's source: its bytes and the rasteriser's version.
    static uint64_t SourceKey(std::string_view bytes);

    // The pixels stored for the source asked at this size, as a new RGBA32
    // surface (the caller frees it), or null when there are none to trust.
    SDL_Surface* Load(uint64_t sourceKey, int width, int height) const;
    // Stores the RGBA32 surface made for the source asked at this size (the
    // rasteriser may round it); false, with nothing left behind, on failure.
    bool Store(uint64_t sourceKey, int width, int height, const SDL_Surface& surface) const;

    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path FileFor(uint64_t sourceKey, int width, int height) const;

    std::filesystem::path folder_;
    bool usable_ = false;
};

}  // namespace Rimefold
