// BrowserStorageFiles: StoreFiles in the browser's local storage, one item per file
// under "rimefold/<name>", each byte kept as one character.
//
// An item is replaced whole or not at all and is kept once setItem returns, so Write
// is durable at once and Rename (copy, then remove) replaces its target in one step.
// What a page stored is as untrusted as a file on disk: the store reads it as such.
#pragma once

#include "platform/store_files.h"

namespace Rimefold {

class BrowserStorageFiles final : public StoreFiles {
public:
    static constexpr std::string_view KeyPrefix = "rimefold/";

    std::optional<std::string> Read(std::string_view name, std::string* error) override;
    bool Write(std::string_view name, std::string_view contents, std::string* error) override;
    bool Sync(std::string_view name, std::string* error) override;
    bool Rename(std::string_view from, std::string_view to, std::string* error) override;
    bool Remove(std::string_view name) override;
    std::vector<std::string> List() override;
};

}  // namespace Rimefold
