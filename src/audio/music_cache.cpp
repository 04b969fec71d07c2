/*
 * Keeps made loops as files, a header followed by 16-bit samples, and hands them out as memory
 * mappings. Load reads a file through and checks it before mapping it; Store writes to a temporary
 * name, fills in the check at the end and renames the file into place. A folder of shipped loops
 * is only read, while the ordinary cache deletes what it cannot use so that it can be made again.
 * When the folder is unusable, Load and Store return null and the caller has to do without a file.
 */
#include "audio/music_cache.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "audio/kept_clip.h"
#include "platform/content_check.h"
#include "platform/leftover_files.h"
#include "platform/log.h"
#include "platform/mapped_samples.h"

namespace Rimefold {
namespace {

// Samples pass through a buffer of at most this many, 65536 or 128 KiB, so memory use does not
// grow with the length of a loop.
constexpr size_t StretchSamples = 64 * 1024;

void RemoveQuietly(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
}

std::filesystem::path TemporaryFor(const std::filesystem::path& path) { return path.string() + ".tmp"; }

// The number of samples when the file's header and samples agree with each other
// and the count is between `least` and `most`; else 0.
size_t TrustworthyCount(const std::filesystem::path& path, size_t least, size_t most) {
    std::ifstream in(path, std::ios::binary);
    KeptClipHeader header;
    in.read(reinterpret_cast<char*>(&header), sizeof header);
    // The header is judged before its count is used, so a damaged count above `most` never sizes
    // the buffer or the loop below.
    if (!in || !HeaderFits(header, least, most)) return 0;
    const auto count = static_cast<size_t>(header.sampleCount);
    // Read through the file, never through a mapping: the check leaves nothing resident.
    ContentCheck check(count * sizeof(int16_t));
    std::vector<int16_t> stretch(std::min(count, StretchSamples));
    // With 100000 samples the first pass reads 65536 and the second the remaining 34464.
    for (size_t from = 0; from < count; from += stretch.size()) {
        const std::span<int16_t> part(stretch.data(), std::min(stretch.size(), count - from));
        in.read(reinterpret_cast<char*>(part.data()), static_cast<std::streamsize>(part.size_bytes()));
        if (!in) return 0;
        check.Add(std::as_bytes(part));
    }
    // The file must also end here: extra bytes after the last sample make it count as damaged.
    return in.peek() == std::char_traits<char>::eof() && check.Value() == header.sampleCheck ? count : 0;
}

}  // namespace

MusicCache::MusicCache(std::filesystem::path folder) : folder_(std::move(folder)) {
#if !defined(__EMSCRIPTEN__)
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    // Asked separately because the folder may have existed before, in which case creating it
    // reports no error and proves little.
    usable_ = !error && std::filesystem::is_directory(folder_, error);
    if (!usable_) Log::Warning("[Audio] no music cache in " + folder_.string() + ": the music is made afresh each run");
    // A loop whose write was cut off before its rename.
    if (usable_) RemoveTemporaryFiles(folder_);
#endif
}

MusicCache MusicCache::Shipped(std::filesystem::path folder) {
    // Starts from the default constructor, not the one that takes a folder, so nothing is created
    // or cleared away in the shipped folder.
    MusicCache cache;
    cache.folder_ = std::move(folder);
    cache.readOnly_ = true;
#if !defined(__EMSCRIPTEN__)
    std::error_code error;
    cache.usable_ = std::filesystem::is_directory(cache.folder_, error);
#endif
    return cache;
}

std::filesystem::path MusicCache::FileFor(std::string_view name) const {
    return folder_ / (std::string(name) + ".loop");
}

std::unique_ptr<MappedSamples> MusicCache::Load(MusicTrack track, size_t count) const {
    // Passing the count as both bounds accepts that exact length alone.
    return Load(MusicTrackName(track), count, count);
}

std::unique_ptr<MappedSamples> MusicCache::LoadAsStored(std::string_view name, size_t most) const {
    return Load(name, 1, most);
}

std::unique_ptr<MappedSamples> MusicCache::Load(std::string_view name, size_t least, size_t most) const {
    if (!usable_ || most == 0 || least > most) return nullptr;
    const std::filesystem::path path = FileFor(name);
    if (readOnly_) {
        std::error_code error;
        // symlink_status does not follow links, so a link is not a regular file here and is
        // refused with the warning. A file that is simply absent returns null without one.
        const std::filesystem::file_type type = std::filesystem::symlink_status(path, error).type();
        if (type == std::filesystem::file_type::not_found) return nullptr;
        const size_t count =
            type == std::filesystem::file_type::regular ? TrustworthyCount(path, std::max<size_t>(least, 1), most) : 0;
        auto mapped = count > 0 ? MappedSamples::Open(path, sizeof(KeptClipHeader), count) : nullptr;
        if (!mapped) Log::Warning("[Audio] shipped " + path.filename().string() + " is damaged or stale; making it");
        return mapped;
    }
    if (!CacheFileThere(path)) return nullptr;
    // The lower bound is raised to 1 because 0 is how TrustworthyCount reports failure.
    const size_t count = TrustworthyCount(path, std::max<size_t>(least, 1), most);
    auto mapped = count > 0 ? MappedSamples::Open(path, sizeof(KeptClipHeader), count) : nullptr;
    if (mapped) return mapped;
    Log::Info("[Audio] stored " + path.filename().string() + " is damaged or stale; making it again");
    // Removed so that the next run does not read through the same bad file again.
    RemoveQuietly(path);
    return nullptr;
}

std::unique_ptr<MappedSamples> MusicCache::Store(
    MusicTrack track, size_t count, const std::function<void(size_t from, std::span<int16_t> out)>& produce) const {
    return Store(MusicTrackName(track), count, produce);
}

std::unique_ptr<MappedSamples> MusicCache::Store(
    std::string_view name, size_t count,
    const std::function<void(size_t from, std::span<int16_t> out)>& produce) const {
    if (!usable_ || readOnly_ || count == 0) return nullptr;
    const std::filesystem::path path = FileFor(name);
    const std::filesystem::path temporary = TemporaryFor(path);
    // Written with a check of 0 to hold the header's place, since the check is known only after
    // the last sample. A file cut off before the header is rewritten still lies under its
    // temporary name.
    KeptClipHeader header = KeptClipHeaderFor(count, 0);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        ContentCheck check(count * sizeof(int16_t));
        std::vector<int16_t> stretch(std::min(count, StretchSamples));
        // Testing the stream as well stops calls to `produce`, which may be costly, once a write
        // has failed.
        for (size_t from = 0; from < count && out; from += stretch.size()) {
            const std::span<int16_t> part(stretch.data(), std::min(stretch.size(), count - from));
            produce(from, part);
            check.Add(std::as_bytes(part));
            out.write(reinterpret_cast<const char*>(part.data()), static_cast<std::streamsize>(part.size_bytes()));
        }
        header.sampleCheck = check.Value();
        // Goes back over the first 32 bytes with the finished header; the samples after it stay as
        // they are.
        out.seekp(0);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        // Closing flushes what is still buffered, so a full disk can show up here. It has to come
        // before both the test and the rename.
        out.close();
        if (!out) {
            RemoveQuietly(temporary);
            return nullptr;
        }
    }
    std::error_code error;
    // The final name appears only once the file is complete, and an earlier file of that name is
    // replaced in one step. If this fails, the temporary file goes and the caller gets null.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        RemoveQuietly(temporary);
        return nullptr;
    }
    return MappedSamples::Open(path, sizeof(KeptClipHeader), count);
}

}  // namespace Rimefold
