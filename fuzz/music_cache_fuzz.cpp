// A stored music loop as the data folder may hold it after a crash, a full disk
// or an older game: the cache trusts it only when its header and samples agree
// with each other and with what is asked, maps no more than the file holds, and
// removes anything else. The first two bytes are the number of samples asked
// for, the rest is the file; an input shorter than that stores a loop first, so
// that a whole file is read back too. The same bytes as a record of the browser's
// storage must be trusted exactly when the file is.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <system_error>

#include "audio/kept_clip.h"
#include "audio/music_cache.h"
#include "fuzz/fuzz_support.h"
#include "platform/mapped_samples.h"

namespace {

using namespace Rimefold;

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("rimefold_fuzz_music_" + std::to_string(::getpid()));
    return folder;
}

bool Setup() {
    Fuzz::SilenceLog();
    std::filesystem::create_directories(Folder());
    std::atexit([] {
        std::error_code error;
        std::filesystem::remove_all(Folder(), error);
    });
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = Setup();
    (void)ready;
    const MusicCache cache(Folder());
    size_t count = 1000;
    if (size < 2) {
        const auto stored = cache.Store(MusicTrack::Menu, count, [](size_t from, std::span<int16_t> out) {
            for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<int16_t>((from + i) * 31);
        });
        if (!stored) std::abort();
    } else {
        count = 1 + (static_cast<size_t>(data[0]) << 8 | data[1]);
        std::ofstream(Folder() / "menu_music.loop", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data + 2), static_cast<std::streamsize>(size - 2));
    }
    std::optional<KeptClip> record;
    if (size >= 2 + sizeof(KeptClipHeader) && (size - 2 - sizeof(KeptClipHeader)) % 2 == 0) {
        record.emplace();
        std::memcpy(&record->header, data + 2, sizeof record->header);
        record->samples.resize((size - 2 - sizeof(KeptClipHeader)) / 2);
        if (!record->samples.empty()) {
            std::memcpy(record->samples.data(), data + 2 + sizeof(KeptClipHeader), record->samples.size() * 2);
        }
    }
    const auto loaded = cache.Load(MusicTrack::Menu, count);
    if (record && Trustworthy(*record, count, count) != (loaded != nullptr)) std::abort();
    if (!loaded) return 0;
    // Every sample of a trusted loop is there to be read.
    if (loaded->Count() != count) std::abort();
    int64_t sum = 0;
    for (size_t i = 0; i < count; ++i) sum += loaded->Data()[i];
    if (size < 2 && sum != [count] {
            int64_t expected = 0;
            for (size_t i = 0; i < count; ++i) expected += static_cast<int16_t>(i * 31);
            return expected;
        }()) {
        std::abort();
    }
    return 0;
}
