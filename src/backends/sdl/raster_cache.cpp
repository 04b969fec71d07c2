/*
 * Keeps the pixels of rasterised pictures in one folder, a file for each source key and asked
 * size. The constructor decides once, in usable_, whether the folder can serve, and Load and Store
 * give up at once when it cannot. SourceKey turns a picture's bytes into the key; Store and Load
 * both get the path from FileFor, so they find each other's files only when given the same key and
 * asked size. A null from Load means the picture has to be made, after which Store can save it.
 */
#include "backends/sdl/raster_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>
#include <thread>

#include "platform/content_check.h"
#include "platform/leftover_files.h"
#include "platform/log.h"

namespace Rimefold {
namespace {

constexpr std::array<char, 4> Magic = {'R', 'F', 'P', 'X'};
constexpr uint32_t FormatVersion = 1;
// Limits the sides read from a header before memory is taken for them: at most 8192 x 8192 x 4 =
// 268435456 bytes.
constexpr int MaxSide = 8192;

struct Header {
    std::array<char, 4> magic = Magic;
    uint32_t version = FormatVersion;
    uint32_t width = 0;
    uint32_t height = 0;
    uint64_t sourceKey = 0;
    uint64_t pixelCheck = 0;
};
// 4 + 3 x 4 + 2 x 8 = 32, so there is no padding between fields. A change of layout needs a new
// FormatVersion, or older files would be misread.
static_assert(sizeof(Header) == 32, "the header is read and written as it lies in memory");

uint64_t Check(const unsigned char* bytes, size_t size) { return CheckOf({reinterpret_cast<const std::byte*>(bytes), size}); }

void RemoveQuietly(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
}

// Counts regular files directly in the folder, not those in subfolders. A folder that cannot be
// opened gives an empty walk and 0.
uintmax_t FolderBytes(const std::filesystem::path& folder) {
    uintmax_t total = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::error_code sizeError;
        if (entry.is_regular_file(sizeError)) total += entry.file_size(sizeError);
    }
    return total;
}

}  // namespace

RasterCache::RasterCache(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    // A folder that already exists is no error for create_directories; a plain file under that
    // name fails here.
    usable_ = !error && std::filesystem::is_directory(folder_, error);
    if (!usable_) {
        Log::Warning("[Engine] no picture cache in " + folder_.string() + ": pictures are made afresh each run");
        return;
    }
    // Pictures whose write was cut off before its rename.
    RemoveTemporaryFiles(folder_);
    // Pictures at sizes no longer asked for (another screen, an older version) would pile up.
    if (FolderBytes(folder_) > MaxBytes) {
        for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) RemoveQuietly(entry.path());
    }
}

// Packs the three version parts into separate bits: 1, 2 and 3 would give 0x100020003. Mixing this
// and FormatVersion into the key means a change of either looks for other file names, and older
// files are simply not found.
uint64_t RasterCache::SourceKey(std::string_view bytes) {
    const uint64_t version = (uint64_t{SDL_IMAGE_MAJOR_VERSION} << 32) | (uint64_t{SDL_IMAGE_MINOR_VERSION} << 16) |
                             uint64_t{SDL_IMAGE_PATCHLEVEL};
    return MixCheck(Check(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()), version ^ FormatVersion);
}

// Key 0xab at 64 by 32 gives "00000000000000ab_64x32.px". The longest name has 43 characters, so
// the buffer holds it.
std::filesystem::path RasterCache::FileFor(uint64_t sourceKey, int width, int height) const {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx_%dx%d.px", static_cast<unsigned long long>(sourceKey), width, height);
    return folder_ / name;
}

SDL_Surface* RasterCache::Load(uint64_t sourceKey, int width, int height) const {
    if (!usable_ || width < 1 || height < 1 || width > MaxSide || height > MaxSide) return nullptr;
    const std::filesystem::path path = FileFor(sourceKey, width, height);
    if (!CacheFileThere(path)) return nullptr;
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    Header header;
    in.read(reinterpret_cast<char*>(&header), sizeof header);
    // The header's size is only checked for range, not against the asked size: a picture asked at
    // 100x50 but made at 101x50 is filed under 100x50 and comes back as 101x50.
    const bool headerAgrees = in && header.magic == Magic && header.version == FormatVersion &&
                              header.sourceKey == sourceKey && header.width >= 1 && header.height >= 1 &&
                              header.width <= MaxSide && header.height <= MaxSide;
    const auto w = static_cast<int>(header.width), h = static_cast<int>(header.height);
    const size_t pixelBytes = static_cast<size_t>(header.width) * header.height * 4;
    SDL_Surface* surface = headerAgrees ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32) : nullptr;
    bool whole = false;
    // 32-bit rows are never padded: the pixels lie in the surface as in the file.
    if (surface && static_cast<size_t>(surface->pitch) * static_cast<size_t>(h) == pixelBytes) {
        auto* pixels = static_cast<unsigned char*>(surface->pixels);
        in.read(reinterpret_cast<char*>(pixels), static_cast<std::streamsize>(pixelBytes));
        // A short file fails the read, a longer one fails the peek, and the check over all the
        // pixels runs last because it costs the most.
        whole = in && in.peek() == std::char_traits<char>::eof() && Check(pixels, pixelBytes) == header.pixelCheck;
    }
    if (whole) return surface;
    if (surface) SDL_FreeSurface(surface);
    // Windows does not delete a file that this stream still holds open.
    in.close();
    Log::Info("[Engine] picture cache file " + path.filename().string() + " is damaged or stale; making it again");
    RemoveQuietly(path);
    return nullptr;
}

bool RasterCache::Store(uint64_t sourceKey, int width, int height, const SDL_Surface& surface) const {
    if (!usable_ || surface.format->format != SDL_PIXELFORMAT_RGBA32 || surface.w < 1 || surface.h < 1) return false;
    const size_t bytes = static_cast<size_t>(surface.w) * static_cast<size_t>(surface.h) * 4;
    // The pixels go out as one block, so rows must lie end to end: a surface 100 wide needs a
    // pitch of exactly 400.
    if (static_cast<size_t>(surface.pitch) * static_cast<size_t>(surface.h) != bytes) return false;
    const auto* pixels = static_cast<const unsigned char*>(surface.pixels);
    Header header;
    header.width = static_cast<uint32_t>(surface.w);
    header.height = static_cast<uint32_t>(surface.h);
    header.sourceKey = sourceKey;
    header.pixelCheck = Check(pixels, bytes);
    const std::filesystem::path path = FileFor(sourceKey, width, height);
    // One temporary name per thread: two workers never write the same one.
    const std::filesystem::path temporary =
        path.string() + "." + std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id())) + ".tmp";
    {
        // The enclosing block closes the stream before the rename below, which Windows refuses for
        // an open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(pixels), static_cast<std::streamsize>(bytes));
        if (!out) {
            out.close();
            RemoveQuietly(temporary);
            return false;
        }
    }
    std::error_code error;
    // Replaces a file already under that name, so storing the same key and size again keeps the
    // later picture.
    std::filesystem::rename(temporary, path, error);
    if (error) RemoveQuietly(temporary);
    return !error;
}

}  // namespace Rimefold
