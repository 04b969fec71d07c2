/*
 * Keeps each named store as one file in folder_, using POSIX calls so that syncing can be
 * controlled. Write, Sync and Rename are separate steps: to replace a file so that a power cut
 * leaves the old or the new contents, write under another name, sync that, then rename it over the
 * target. Failures are returned, with a message built from errno when the caller passes an error
 * string.
 */
#include "platform/disk_files.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace Rimefold {
namespace {

// Returns false so that callers can fail in one statement. The code comes in by value, so errno is
// read before the string work or a closing descriptor can change it.
bool Fail(std::string* error, std::string_view what, const std::filesystem::path& path, int code) {
    if (error != nullptr) *error = std::string(what) + " " + path.string() + ": " + std::strerror(code);
    return false;
}

// Closes on every path out, so an early return cannot leak the descriptor.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }
    // Closes now and reports the result, which for a written file can be the first sign of a full disk.
    bool Close() {
        // fd_ is cleared first so the destructor does not close the same number again, which by
        // then could belong to another open file.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        // write may take less than it was given: if 4096 of 10000 bytes go out, the loop continues
        // with the other 5904. A call interrupted by a signal wrote nothing and is repeated. On
        // failure errno is left for the caller's message.
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        contents.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

}  // namespace

DiskFiles::DiskFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::optional<std::string> DiskFiles::Read(std::string_view name, std::string* error) {
    const std::filesystem::path path = PathOf(name);
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        // A folder that does not exist yet (or is a plain file) holds no store either.
        if (errno != ENOENT && errno != ENOTDIR) Fail(error, "cannot open", path, errno);
        // An empty result with error untouched means there is no such file; a real failure also
        // sets error.
        return std::nullopt;
    }
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        // Zero bytes mean the end of the file, so an empty file gives an empty string, not an
        // empty optional.
        if (got == 0) return text;
        if (got < 0) {
            if (errno == EINTR) continue;
            Fail(error, "cannot read", path, errno);
            return std::nullopt;
        }
        text.append(buffer, static_cast<size_t>(got));
    }
}

bool DiskFiles::Write(std::string_view name, std::string_view contents, std::string* error) {
    std::error_code made;
    std::filesystem::create_directories(folder_, made);
    if (made) return Fail(error, "cannot create folder", folder_, made.value());
    const std::filesystem::path path = PathOf(name);
    // The old contents are gone once this open succeeds, so a later failure leaves a short file
    // under this name. Mode 0600 applies only when the file is created.
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (fd.Get() < 0) return Fail(error, "cannot open", path, errno);
    if (!WriteAll(fd.Get(), contents)) return Fail(error, "cannot write", path, errno);
    if (!fd.Close()) return Fail(error, "cannot write", path, errno);
    return true;
}

bool DiskFiles::Sync(std::string_view name, std::string* error) {
    const std::filesystem::path path = PathOf(name);
    // A fresh descriptor will do: fdatasync flushes the file's data whichever descriptor wrote it.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) return Fail(error, "cannot open", path, errno);
    if (::fdatasync(fd.Get()) != 0) return Fail(error, "cannot sync", path, errno);
    return true;
}

bool DiskFiles::Rename(std::string_view from, std::string_view to, std::string* error) {
    const std::filesystem::path target = PathOf(to);
    if (::rename(PathOf(from).c_str(), target.c_str()) != 0) return Fail(error, "cannot replace", target, errno);
    FileDescriptor folder(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The rename has already happened, so the result is true whatever comes of the folder sync.
    if (folder.Get() >= 0) ::fsync(folder.Get());
    return true;
}

// A file that is already absent counts as removed.
bool DiskFiles::Remove(std::string_view name) { return ::unlink(PathOf(name).c_str()) == 0 || errno == ENOENT; }

std::vector<std::string> DiskFiles::List() {
    std::vector<std::string> names;
    std::error_code code;
    // The error_code forms do not throw on file system errors: a missing folder gives an empty
    // list, and an error on the way ends it with the names found so far. Names of subfolders are
    // included, and the order is unspecified.
    for (std::filesystem::directory_iterator it(folder_, code), end; !code && it != end; it.increment(code)) {
        names.push_back(it->path().filename().string());
    }
    return names;
}

}  // namespace Rimefold
