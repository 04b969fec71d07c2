#include "platform/mapped_samples.h"

#include <sys/mman.h>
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
    for (size_t from = 0; from < count; from += stretch.size()) {
        const std::span<int16_t> out(stretch.data(), std::min(stretch.size(), count - from));
        produce(from, out);
        if (!file->WriteAt(from * sizeof(int16_t), std::as_bytes(out))) return nullptr;
    }
    void* map = mmap(nullptr, count * sizeof(int16_t), PROT_READ, MAP_SHARED, file->Descriptor(), 0);
    if (map == MAP_FAILED) return nullptr;
    return std::unique_ptr<MappedSamples>(new MappedSamples(static_cast<const int16_t*>(map), count));
}

MappedSamples::~MappedSamples() { munmap(const_cast<int16_t*>(data_), count_ * sizeof(int16_t)); }

void MappedSamples::ReleaseAllBut(size_t from, size_t count) const {
    if (count >= count_) return;
    const size_t page = PageSize();
    const size_t bytes = count_ * sizeof(int16_t);
    const auto release = [this, page](size_t begin, size_t end) {  // byte offsets, kept pages rounded outwards
        begin = (begin + page - 1) / page * page;
        end = end / page * page;
        if (end > begin) madvise(const_cast<char*>(reinterpret_cast<const char*>(data_)) + begin, end - begin, MADV_DONTNEED);
    };
    const size_t keepBegin = (from % count_) * sizeof(int16_t);
    const size_t keepEnd = keepBegin + count * sizeof(int16_t);
    if (keepEnd <= bytes) {
        release(0, keepBegin);
        release(keepEnd, bytes);
    } else {
        release(keepEnd - bytes, keepBegin);  // the window wraps: keep its tail at the start
    }
}

}  // namespace Rimefold
