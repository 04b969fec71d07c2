// MappedSamples: 16-bit samples kept in a nameless file of their own (see
// NamelessFile) and mapped into memory, so that only the part being played is
// resident.
//
// ReleaseAllBut() hands the pages outside a window back to the system; read
// again, they come back from the file. Reading is safe from any thread at any
// time, also while pages are being released.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>

namespace Rimefold {

class MappedSamples {
public:
    // Writes `samples` into a new file in `folder` and maps it; null (nothing
    // left behind) where files cannot be written or mapped.
    static std::unique_ptr<MappedSamples> Create(const std::filesystem::path& folder, std::span<const int16_t> samples);
    // The same for `count` samples that `produce` writes a stretch at a time
    // (samples [from, from + out.size()) into out), so they never all sit in memory at once.
    static std::unique_ptr<MappedSamples> Create(const std::filesystem::path& folder, size_t count,
                                                 const std::function<void(size_t from, std::span<int16_t> out)>& produce);
    // Maps `count` samples that lie from byte `offset` of a file (one with a
    // header); null when the file is shorter or cannot be mapped.
    static std::unique_ptr<MappedSamples> Open(const std::filesystem::path& path, uint64_t offset, size_t count);
    ~MappedSamples();
    MappedSamples(const MappedSamples&) = delete;
    MappedSamples& operator=(const MappedSamples&) = delete;

    const int16_t* Data() const { return reinterpret_cast<const int16_t*>(map_ + offset_); }
    size_t Count() const { return count_; }
    // Lets go of every page outside samples [from, from + count), the window
    // wrapping round the end as a loop does.
    void ReleaseAllBut(size_t from, size_t count) const;

private:
    MappedSamples(const char* map, size_t mapBytes, size_t offset, size_t count)
        : map_(map), mapBytes_(mapBytes), offset_(offset), count_(count) {}
    static std::unique_ptr<MappedSamples> Map(int fd, uint64_t offset, size_t count);

    const char* map_;  // the whole file
    size_t mapBytes_;
    size_t offset_;    // of the samples, in bytes
    size_t count_;
};

}  // namespace Rimefold
