/*
 * Puts 16-bit samples behind a read-only mapping of a file. Create fills a nameless file stretch
 * by stretch, while Open checks a range of an existing file; both pass a descriptor to Map, and
 * the mapping outlives the descriptor's closing. ReleaseAllBut drops resident pages only, so
 * addresses from Data() stay valid until the destructor unmaps them.
 */
#include "platform/mapped_samples.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/nameless_file.h"

namespace Rimefold {
namespace {

size_t PageSize() {
    static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return page;
}

}  // namespace

std::unique_ptr<MappedSamples> MappedSamples::Create(const std::filesystem::path& folder, std::span<const int16_t> samples) {
    return Create(folder, samples.size(), [samples](size_t from, std::span<int16_t> out) {
        std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(from), out.size(), out.begin());
    });
}

std::unique_ptr<MappedSamples> MappedSamples::Create(const std::filesystem::path& folder, size_t count,
                                                     const std::function<void(size_t from, std::span<int16_t> out)>& produce) {
    if (count == 0) return nullptr;
    const std::optional<NamelessFile> file = NamelessFile::Create(folder);  // the mapping keeps it alive
    if (!file) return nullptr;
    std::vector<int16_t> stretch(std::min<size_t>(count, 64 * 1024));
    // One buffer serves every stretch and the last may be shorter: 150000 samples go out as 65536,
    // 65536 and 18928.
    for (size_t from = 0; from < count; from += stretch.size()) {
        const std::span<int16_t> out(stretch.data(), std::min(stretch.size(), count - from));
        produce(from, out);
        if (!file->WriteAt(from * sizeof(int16_t), std::as_bytes(out))) return nullptr;
    }
    return Map(file->Descriptor(), 0, count);
}

std::unique_ptr<MappedSamples> MappedSamples::Open(const std::filesystem::path& path, uint64_t offset, size_t count) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat status {};
    const uint64_t size = fstat(fd, &status) == 0 && status.st_size > 0 ? static_cast<uint64_t>(status.st_size) : 0;
    // The order guards the arithmetic: offset <= size comes before the subtraction, and dividing
    // avoids the overflow that count * 2 could have. With 1044 bytes and offset 44, at most 500
    // samples fit. The offset must be even because Data() reads int16_t there.
    const bool fits = count > 0 && offset % sizeof(int16_t) == 0 && offset <= size && count <= (size - offset) / sizeof(int16_t);
    auto mapped = fits ? Map(fd, offset, count) : nullptr;
    close(fd);
    return mapped;
}

std::unique_ptr<MappedSamples> MappedSamples::Map(int fd, uint64_t offset, size_t count) {
    // mmap takes only page-aligned file offsets, which a header's length rarely is, so the mapping
    // starts at byte 0 and includes the header.
    const size_t bytes = static_cast<size_t>(offset) + count * sizeof(int16_t);
    void* map = mmap(nullptr, bytes, PROT_READ, MAP_SHARED, fd, 0);
    if (map == MAP_FAILED) return nullptr;
    return std::unique_ptr<MappedSamples>(new MappedSamples(static_cast<const char*>(map), bytes, static_cast<size_t>(offset), count));
}

MappedSamples::~MappedSamples() { munmap(const_cast<char*>(map_), mapBytes_); }

void MappedSamples::ReleaseAllBut(size_t from, size_t count) const {
    // Also returns when count_ is zero, before the remainder below would divide by it.
    if (count >= count_) return;
    const size_t page = PageSize();
    const size_t bytes = count_ * sizeof(int16_t);
    // Byte offsets of the samples; kept pages rounded outwards, counted from the mapping's start.
    const auto release = [this, page](size_t begin, size_t end) {
        // The start rounds up and the end down, so a page shared with kept samples stays. With
        // 4096-byte pages and offset_ 44, releasing bytes 0 to 10000 gives up only 4096 to 8192.
        begin = (offset_ + begin + page - 1) / page * page;
        end = (offset_ + end) / page * page;
        if (end > begin) madvise(const_cast<char*>(map_) + begin, end - begin, MADV_DONTNEED);
    };
    const size_t keepBegin = (from % count_) * sizeof(int16_t);
    const size_t keepEnd = keepBegin + count * sizeof(int16_t);
    if (keepEnd <= bytes) {
        release(0, keepBegin);
        release(keepEnd, bytes);
    } else {
        // Of 100 samples, a window of 20 from 90 keeps 90 to 99 and 0 to 9, so bytes 20 to 180 are
        // released.
        release(keepEnd - bytes, keepBegin);  // the window wraps: keep its tail at the start
    }
}

}  // namespace Rimefold
