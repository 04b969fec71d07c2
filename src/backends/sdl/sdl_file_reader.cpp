/*
 * Reads a file whole when SDL reports its size, else in chunks of up to 4096 bytes; nullopt means
 * it could not be opened or reports a size over the limit.
 */
#include "backends/sdl/sdl_file_reader.h"

#include <SDL.h>

#include "platform/file_check.h"

namespace Rimefold {

std::optional<std::string> ReadFileWithSdl(const std::filesystem::path& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.string().c_str(), "rb");
    if (!rw) return std::nullopt;
    std::string bytes;
    const Sint64 size = SDL_RWsize(rw);
    // A size past the limit (a folder reports 2^63 - 1) is never allocated; the caller reports it.
    if (size > static_cast<Sint64>(FileCheck::MaxBytes)) {
        SDL_RWclose(rw);
        return std::nullopt;
    }
    if (size > 0) {
        bytes.resize(static_cast<size_t>(size));
        const size_t read = SDL_RWread(rw, bytes.data(), 1, bytes.size());
        // After a short read, only the bytes that arrived are kept.
        bytes.resize(read);
    } else {
        char chunk[4096];
        size_t read = 0;
        // Stops once past MaxBytes, so the result exceeds it by at most one chunk.
        while (bytes.size() <= FileCheck::MaxBytes && (read = SDL_RWread(rw, chunk, 1, sizeof chunk)) > 0) {
            bytes.append(chunk, read);
        }
    }
    SDL_RWclose(rw);
    return bytes;
}

}  // namespace Rimefold
