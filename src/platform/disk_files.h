// DiskFiles: StoreFiles on a folder of the device's file system (POSIX calls).
// The folder is created by the first Write.
#pragma once

#include <filesystem>

#include "platform/store_files.h"

namespace Rimefold {

class DiskFiles final : public StoreFiles {
public:
    explicit DiskFiles(std::filesystem::path folder);

    std::optional<std::string> Read(std::string_view name, std::string* error) override;
    bool Write(std::string_view name, std::string_view contents, std::string* error) override;
    // fdatasync of the file.
    bool Sync(std::string_view name, std::string* error) override;
    // rename(2), then fsync of the folder: without it a power cut may undo the rename.
    bool Rename(std::string_view from, std::string_view to, std::string* error) override;
    bool Remove(std::string_view name) override;
    std::vector<std::string> List() override;

private:
    std::filesystem::path PathOf(std::string_view name) const { return folder_ / std::string(name); }

    std::filesystem::path folder_;
};

}  // namespace Rimefold
