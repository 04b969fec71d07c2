// SlotTable: entries by a 64-bit key in arrays that only grow. A removed entry's
// slot is reused with what its members already hold (a string's or a vector's
// room), so a screen that keeps making new entries, a score counting up, stops
// allocating once it has as many as it ever held at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Rimefold {

template <typename Entry>
class SlotTable {
public:
    // The entry under `key`, or null.
    Entry* Find(uint64_t key) {
        if (index_.empty()) return nullptr;
        for (size_t at = Home(key);; at = (at + 1) & Mask()) {
            const int32_t slot = index_[at];
            if (slot < 0) return nullptr;
            if (keys_[static_cast<size_t>(slot)] == key) return &entries_[static_cast<size_t>(slot)];
        }
    }

    // A slot for `key`, which must not be in the table; its entry holds whatever
    // the slot's last entry left (the caller sets every member it uses).
    Entry& Add(uint64_t key) {
        if ((count_ + 1) * 2 > index_.size()) Rehash(index_.empty() ? 64 : index_.size() * 2);
        size_t slot = 0;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            slot = entries_.size();
            entries_.emplace_back();
            keys_.push_back(0);
            used_.push_back(false);
        }
        keys_[slot] = key;
        used_[slot] = true;
        Place(slot);
        ++count_;
        return entries_[slot];
    }

    // Removes the entry under `key`, if there is one.
    void Remove(uint64_t key) {
        if (index_.empty()) return;
        size_t at = Home(key);
        while (index_[at] >= 0 && keys_[static_cast<size_t>(index_[at])] != key) at = (at + 1) & Mask();
        if (index_[at] < 0) return;
        const auto slot = static_cast<size_t>(index_[at]);
        used_[slot] = false;
        free_.push_back(slot);
        --count_;
        // Later entries of the same probe run move up into the gap.
        for (size_t next = (at + 1) & Mask(); index_[next] >= 0; next = (next + 1) & Mask()) {
            const size_t home = Home(keys_[static_cast<size_t>(index_[next])]);
            const bool between = at <= next ? (home > at && home <= next) : (home > at || home <= next);
            if (between) continue;
            index_[at] = index_[next];
            at = next;
        }
        index_[at] = -1;
    }

    size_t Count() const { return count_; }

    // Calls `visit(key, entry)` for every entry; it may not add or remove.
    template <typename Visit>
    void ForEach(Visit&& visit) {
        for (size_t slot = 0; slot < entries_.size(); ++slot) {
            if (used_[slot]) visit(keys_[slot], entries_[slot]);
        }
    }

private:
    size_t Mask() const { return index_.size() - 1; }
    size_t Home(uint64_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & Mask(); }
    void Place(size_t slot) {
        size_t at = Home(keys_[slot]);
        while (index_[at] >= 0) at = (at + 1) & Mask();
        index_[at] = static_cast<int32_t>(slot);
    }
    void Rehash(size_t size) {
        index_.assign(size, -1);
        for (size_t slot = 0; slot < entries_.size(); ++slot) {
            if (used_[slot]) Place(slot);
        }
    }

    std::vector<Entry> entries_;
    std::vector<uint64_t> keys_;
    std::vector<bool> used_;
    std::vector<size_t> free_;
    std::vector<int32_t> index_;
    size_t count_ = 0;
};

}  // namespace Rimefold
