/*
 * Makes a scratch file that exists only as an open descriptor, and reads or writes it at given
 * offsets. Create makes a named file, unlinks it at once and leaves the descriptor to the object,
 * whose destructor closes it. RemoveLeftovers matches the name pattern that Create uses, so the
 * two must change together.
 */
#include "platform/nameless_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <system_error>

#include "platform/leftover_files.h"

namespace Rimefold {
namespace {

constexpr std::string_view ScratchPrefix = "scratch-";

// Calls `io` (pread or pwrite) until every byte is done; false when it stops short.
template <typename Byte, typename Io>
bool Whole(int fd, uint64_t offset, std::span<Byte> bytes, Io io) {
    while (!bytes.empty()) {
        const ssize_t n = io(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        // A read that reaches the end of the file gets 0 here, so a range only partly in the file
        // fails as a whole.
        if (n <= 0) return false;
        bytes = bytes.subspan(static_cast<size_t>(n));
        offset += static_cast<uint64_t>(n);
    }
    return true;
}

}  // namespace

void NamelessFile::RemoveLeftovers(const std::filesystem::path& folder) {
    // mkstemp's names: the prefix and six characters of its own.
    RemoveFilesOf(folder, [](std::string_view name) {
        return name.starts_with(ScratchPrefix) && name.size() == ScratchPrefix.size() + 6;
    });
}

std::optional<NamelessFile> NamelessFile::Create(const std::filesystem::path& folder) {
#if defined(__EMSCRIPTEN__)
    (void)folder;
    return std::nullopt;
#else
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::string path = (folder / (std::string(ScratchPrefix) + "XXXXXX")).string();
    const int fd = mkstemp(path.data());
    if (fd < 0) return std::nullopt;
    // Only the name goes; the data lasts until the last descriptor or mapping of it is gone.
    unlink(path.c_str());
    return NamelessFile(fd);
#endif
}

NamelessFile::~NamelessFile() {
    if (fd_ >= 0) close(fd_);
}

// The -1 keeps the moved-from object's destructor from closing a descriptor that now belongs to
// the new one.
NamelessFile::NamelessFile(NamelessFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

bool NamelessFile::WriteAt(uint64_t offset, std::span<const std::byte> bytes) const {
    return Whole(fd_, offset, bytes, ::pwrite);
}

bool NamelessFile::ReadAt(uint64_t offset, std::span<std::byte> bytes) const {
    return Whole(fd_, offset, bytes, ::pread);
}

}  // namespace Rimefold
