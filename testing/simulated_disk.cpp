/*
 * Keeps two versions of a file, synced and unsynced, and replays what a power cut would leave of
 * them. A mutating call first passes Operate(), which refuses it once the power is off and
 * otherwise counts it, then changes files_, and calls Strike() when the count meets the chosen
 * limit. Strike() writes the surviving contents to survived_ and leaves files_ alone, so
 * AfterRestart() can build the next disk from either map.
 */
#include "testing/simulated_disk.h"

#include <utility>

namespace Rimefold {
namespace {

// Forwards to a disk that someone else owns, so a store can own a handle to it.
class DiskHandle final : public StoreFiles {
public:
    explicit DiskHandle(StoreFiles& disk) : disk_(disk) {}
    std::optional<std::string> Read(std::string_view name, std::string* error) override {
        return disk_.Read(name, error);
    }
    bool Write(std::string_view name, std::string_view contents, std::string* error) override {
        return disk_.Write(name, contents, error);
    }
    bool Sync(std::string_view name, std::string* error) override { return disk_.Sync(name, error); }
    bool Rename(std::string_view from, std::string_view to, std::string* error) override {
        return disk_.Rename(from, to, error);
    }
    bool Remove(std::string_view name) override { return disk_.Remove(name); }
    std::vector<std::string> List() override { return disk_.List(); }

private:
    StoreFiles& disk_;
};

// Keeps the length and the first half, rounded down: 5 bytes become 2 real and 3 noise bytes, and
// 1 byte becomes pure noise. The noise is seeded from the size alone, so a failing run repeats
// exactly.
std::string Torn(const std::string& data) {
    std::string torn = data.substr(0, data.size() / 2);
    uint32_t noise = 0x9E3779B9u ^ static_cast<uint32_t>(data.size());
    while (torn.size() < data.size()) {
        noise = noise * 1664525u + 1013904223u;
        torn += static_cast<char>(noise >> 24);
    }
    return torn;
}

}  // namespace

void SimulatedDisk::Put(std::string_view name, std::string contents) {
    files_[std::string(name)] = File{std::move(contents), {}, false};
}

std::map<std::string, std::string> SimulatedDisk::Contents() const {
    std::map<std::string, std::string> view;
    for (const auto& [name, file] : files_) view.emplace(name, file.dirty ? file.unsynced : file.synced);
    return view;
}

void SimulatedDisk::CutPowerAfter(int operations, Unsynced fate) {
    cutAfter_ = operations;
    fate_ = fate;
    // A limit already reached strikes at once, so 0 cuts the power before the first operation.
    // After a cut, a new limit or fate no longer changes what survived.
    if (operations_ >= cutAfter_ && !cut_) Strike();
}

SimulatedDisk SimulatedDisk::AfterRestart() const {
    SimulatedDisk next;
    for (const auto& [name, file] : cut_ ? survived_ : files_) {
        next.Put(name, file.dirty ? file.unsynced : file.synced);
    }
    return next;
}

std::unique_ptr<StoreFiles> SimulatedDisk::Handle() { return std::make_unique<DiskHandle>(*this); }

bool SimulatedDisk::Operate(std::string* error) {
    if (cut_) {
        if (error != nullptr) *error = "the power is off";
        return false;
    }
    ++operations_;
    return true;
}

// Called once the operation that the cut follows is done.
void SimulatedDisk::Strike() {
    cut_ = true;
    survived_.clear();
    for (const auto& [name, file] : files_) {
        // Starting from the synced content makes Dropped a no-op; a file that was never synced
        // survives as an empty one, not as a missing one.
        File kept{file.synced, {}, false};
        if (file.dirty) {
            switch (fate_) {
                case Unsynced::Dropped: break;
                case Unsynced::Kept: kept.synced = file.unsynced; break;
                case Unsynced::Garbled: kept.synced = Torn(file.unsynced); break;
            }
        }
        survived_.emplace(name, std::move(kept));
    }
}

std::optional<std::string> SimulatedDisk::Read(std::string_view name, std::string* error) {
    if (cut_) {
        if (error != nullptr) *error = "the power is off";
        return std::nullopt;
    }
    const auto it = files_.find(name);
    // The error stays untouched for a missing file, which lets a caller tell it from a dead disk.
    if (it == files_.end()) return std::nullopt;
    return it->second.dirty ? it->second.unsynced : it->second.synced;
}

bool SimulatedDisk::Write(std::string_view name, std::string_view contents, std::string* error) {
    if (!Operate(error)) return false;
    File& file = files_[std::string(name)];
    file.unsynced = std::string(contents);
    file.dirty = true;
    // The cut comes after the change, so the operation that meets the limit still reports success.
    if (operations_ == cutAfter_) Strike();
    return true;
}

bool SimulatedDisk::Sync(std::string_view name, std::string* error) {
    if (!Operate(error)) return false;
    const auto it = files_.find(name);
    if (it == files_.end()) {
        if (error != nullptr) *error = "no such file";
        return false;
    }
    if (it->second.dirty) it->second.synced = std::exchange(it->second.unsynced, {});
    it->second.dirty = false;
    if (operations_ == cutAfter_) Strike();
    return true;
}

bool SimulatedDisk::Rename(std::string_view from, std::string_view to, std::string* error) {
    if (!Operate(error)) return false;
    const auto it = files_.find(from);
    if (it == files_.end()) {
        if (error != nullptr) *error = "no such file";
        return false;
    }
    // Moves the whole entry, unsynced state included, over the target. Write "a.tmp", rename it to
    // "a" without a Sync, and a Dropped cut leaves "a" empty: its old content went with the
    // replaced entry.
    File moved = std::move(it->second);
    files_.erase(it);
    files_[std::string(to)] = std::move(moved);
    if (operations_ == cutAfter_) Strike();
    return true;
}

bool SimulatedDisk::Remove(std::string_view name) {
    if (!Operate(nullptr)) return false;
    const auto it = files_.find(name);
    // Removing a name that is not there also succeeds and counts as an operation.
    if (it != files_.end()) files_.erase(it);
    if (operations_ == cutAfter_) Strike();
    return true;
}

std::vector<std::string> SimulatedDisk::List() {
    std::vector<std::string> names;
    if (cut_) return names;
    for (const auto& entry : files_) names.push_back(entry.first);
    return names;
}

}  // namespace Rimefold
