// SimulatedDisk: the store's file operations (platform/store_files.h) in memory,
// with a disk's durability: what Write puts in a file is unsynced until Sync;
// Rename and Remove take effect at once and durably, as DiskFiles's do after
// its folder sync. A power cut can strike after any operation: the disk then
// refuses everything, and AfterRestart() gives what the next start would find,
// each unsynced file dropped (its synced content, or empty when it never had
// any), kept, or garbled (a torn write: half the new data, then noise).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store_files.h"

namespace Rimefold {

class SimulatedDisk final : public StoreFiles {
public:
    enum class Unsynced { Dropped, Kept, Garbled };

    // A file as a restart would find it (synced); for setting a disk up.
    void Put(std::string_view name, std::string contents);
    // What a reader sees now, unsynced data included.
    std::map<std::string, std::string> Contents() const;

    // Write, Sync, Rename and Remove done so far; the points where power can fail.
    int Operations() const { return operations_; }
    // The power fails once `operations` operations are done; unsynced data then meets fate.
    void CutPowerAfter(int operations, Unsynced fate);
    bool PowerWasCut() const { return cut_; }
    // A new disk holding what survived: after a cut, its fate; without one, everything.
    SimulatedDisk AfterRestart() const;

    // StoreFiles over this disk for a store to own; the disk must outlive it.
    std::unique_ptr<StoreFiles> Handle();

    std::optional<std::string> Read(std::string_view name, std::string* error) override;
    bool Write(std::string_view name, std::string_view contents, std::string* error) override;
    bool Sync(std::string_view name, std::string* error) override;
    bool Rename(std::string_view from, std::string_view to, std::string* error) override;
    bool Remove(std::string_view name) override;
    std::vector<std::string> List() override;

private:
    struct File {
        std::string synced;
        std::string unsynced;
        bool dirty = false;
    };

    // Counts an operation; false when the power is off (before or because of it).
    bool Operate(std::string* error);
    void Strike();

    std::map<std::string, File, std::less<>> files_;
    std::map<std::string, File, std::less<>> survived_;
    int operations_ = 0;
    int cutAfter_ = -1;
    Unsynced fate_ = Unsynced::Dropped;
    bool cut_ = false;
};

}  // namespace Rimefold
