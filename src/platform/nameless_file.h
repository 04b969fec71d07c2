// NamelessFile: a scratch file of the program's own that has no name. It is
// removed from its folder as soon as it is made, so it lives only while open
// and is gone however the program ends; nothing of an earlier run is ever read
// back. Data written to it sits in the system's file cache, not in the
// program's memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace Rimefold {

class NamelessFile {
public:
    // Empty where files cannot be made there, and in the browser (whose files
    // are kept in memory, so one would save nothing).
    static std::optional<NamelessFile> Create(const std::filesystem::path& folder);
    // Removes the scratch files an earlier run left in folder when it was killed between
    // making one and taking its name away. Call at start, before any is made there.
    static void RemoveLeftovers(const std::filesystem::path& folder);
    ~NamelessFile();
    NamelessFile(NamelessFile&& other) noexcept;
    NamelessFile& operator=(NamelessFile&&) = delete;
    NamelessFile(const NamelessFile&) = delete;
    NamelessFile& operator=(const NamelessFile&) = delete;

    int Descriptor() const { return fd_; }
    // False unless every byte was written (read) at `offset`.
    bool WriteAt(uint64_t offset, std::span<const std::byte> bytes) const;
    bool ReadAt(uint64_t offset, std::span<std::byte> bytes) const;

private:
    explicit NamelessFile(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace Rimefold
