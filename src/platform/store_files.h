// StoreFiles: the few file operations the preference store is built on, over one
// flat folder of its own. Names are plain file names inside that folder.
//
// The store's safety rests on three promises an implementation must keep:
// data given to Write may sit in a cache until Sync returns true for that name;
// Rename replaces its target in one step and is durable once it returns; and a
// failed operation leaves every other file as it was. The disk implementation
// is platform/disk_files.h; tests put a simulated disk here to cut the power at
// any operation, and a browser build can put its own storage here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Rimefold {

class StoreFiles {
public:
    virtual ~StoreFiles() = default;

    // The whole content of name; nothing when it is absent (error left empty) or
    // cannot be read (error says why).
    virtual std::optional<std::string> Read(std::string_view name, std::string* error) = 0;
    // Creates name, or replaces its content, with contents.
    virtual bool Write(std::string_view name, std::string_view contents, std::string* error) = 0;
    // Makes what was written to name durable.
    virtual bool Sync(std::string_view name, std::string* error) = 0;
    // Moves from over to, replacing to when it exists.
    virtual bool Rename(std::string_view from, std::string_view to, std::string* error) = 0;
    // Deletes name; true when it is gone (also when it never existed).
    virtual bool Remove(std::string_view name) = 0;
    // The names in the folder; empty when the folder does not exist yet.
    virtual std::vector<std::string> List() = 0;
};

}  // namespace Rimefold
