/*
 * Maps file operations onto localStorage through small JavaScript functions that exchange C
 * strings and raw bytes with the module's memory. Each key is KeyPrefix plus the file name, which
 * also keeps other items of the same page out of List. The JavaScript side reports failure as a
 * number, and the methods turn that into a result and an error text. Read asks for the length
 * first and then copies into a buffer of that size; List works the same way but starts with a
 * guess.
 */
#include "platform/browser_storage_files.h"

#include <emscripten.h>

#include <algorithm>

namespace Rimefold {
namespace {

// clang-format off
// The item's length in characters; -1 when it is absent, -2 when storage is unavailable.
EM_JS(int, StorageLength, (const char* key), {
    try {
        const value = localStorage.getItem(UTF8ToString(key));
        // An empty item has length 0, which keeps an empty file apart from an absent one.
        return value === null ? -1 : value.length;
    } catch (e) {
        return -2;
    }
});

// Characters outside one byte (only a hand-edited item has them) keep their low byte;
// the store then finds the damage.
EM_JS(void, StorageCopy, (const char* key, char* out, int length), {
    const value = localStorage.getItem(UTF8ToString(key)) || "";
    for (let i = 0; i < length; ++i) HEAPU8[out + i] = i < value.length ? value.charCodeAt(i) & 255 : 0;
});

// Turns each byte into the character with the same code, 0 to 255, so zero bytes and bytes that
// are not valid UTF-8 survive the round trip.
EM_JS(int, StorageSet, (const char* key, const char* data, int length), {
    const parts = [];
    for (let i = 0; i < length; i += 8192) {
        // Works in pieces because apply passes each byte as a separate argument, and engines limit
        // how many a call may have. 20000 bytes go in pieces of 8192, 8192 and 3616.
        parts.push(String.fromCharCode.apply(null, HEAPU8.subarray(data + i, data + Math.min(length, i + 8192))));
    }
    try {
        // setItem throws when the quota is used up or storage is blocked; the catch turns that
        // into 0.
        localStorage.setItem(UTF8ToString(key), parts.join(""));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, StorageRemove, (const char* key), {
    try {
        // Removing an absent key does not throw, so it counts as success.
        localStorage.removeItem(UTF8ToString(key));
        return 1;
    } catch (e) {
        return 0;
    }
});

// The names under prefix, one per line, into out; the length needed in bytes.
EM_JS(int, StorageNames, (const char* prefix, char* out, int capacity), {
    const start = UTF8ToString(prefix);
    const names = [];
    try {
        for (let i = 0; i < localStorage.length; ++i) {
            const key = localStorage.key(i);
            // A name with a line feed is left out, because the line feed separates names in the
            // text handed back.
            if (key !== null && key.startsWith(start) && !key.includes("\n")) names.push(key.substring(start.length));
        }
    } catch (e) {
        // Storage that cannot be read therefore looks like an empty folder to List.
        return 0;
    }
    const text = names.join("\n");
    const length = lengthBytesUTF8(text);
    if (length < capacity) stringToUTF8(text, out, capacity);
    return length;
});
// clang-format on

std::string KeyOf(std::string_view name) { return std::string(BrowserStorageFiles::KeyPrefix) + std::string(name); }

}  // namespace

std::optional<std::string> BrowserStorageFiles::Read(std::string_view name, std::string* error) {
    const std::string key = KeyOf(name);
    const int length = StorageLength(key.c_str());
    // An absent item leaves error untouched; Rename relies on this to tell it from unavailable
    // storage.
    if (length == -1) return std::nullopt;
    if (length < 0) {
        if (error != nullptr) *error = "the browser's storage is unavailable";
        return std::nullopt;
    }
    std::string contents(static_cast<size_t>(length), '\0');
    StorageCopy(key.c_str(), contents.data(), length);
    return contents;
}

bool BrowserStorageFiles::Write(std::string_view name, std::string_view contents, std::string* error) {
    if (StorageSet(KeyOf(name).c_str(), contents.data(), static_cast<int>(contents.size())) == 1) return true;
    if (error != nullptr) *error = "the browser refused to store " + std::string(name) + " (storage full or blocked)";
    return false;
}

bool BrowserStorageFiles::Sync(std::string_view, std::string*) { return true; }

bool BrowserStorageFiles::Rename(std::string_view from, std::string_view to, std::string* error) {
    std::optional<std::string> contents = Read(from, error);
    if (!contents) {
        if (error != nullptr && error->empty()) *error = std::string(from) + " does not exist";
        return false;
    }
    // The copy is written before the original is removed, so a refused write leaves from as it
    // was. During the copy both items take up storage quota.
    if (!Write(to, *contents, error)) return false;
    Remove(from);
    return true;
}

bool BrowserStorageFiles::Remove(std::string_view name) { return StorageRemove(KeyOf(name).c_str()) == 1; }

std::vector<std::string> BrowserStorageFiles::List() {
    const std::string prefix(KeyPrefix);
    // A first guess at the size. The length returned leaves out the closing zero, and nothing is
    // copied unless it is below the capacity: 300 bytes of names fail at 256, then fit a buffer of
    // 301.
    std::string text(256, '\0');
    int length = StorageNames(prefix.c_str(), text.data(), static_cast<int>(text.size()));
    if (static_cast<size_t>(length) >= text.size()) {
        text.assign(static_cast<size_t>(length) + 1, '\0');
        length = StorageNames(prefix.c_str(), text.data(), static_cast<int>(text.size()));
    }
    // Cuts off the closing zero and the unused tail, and never goes past the buffer even if the
    // second call reports a greater length.
    text.resize(static_cast<size_t>(std::min<int>(length, static_cast<int>(text.size()) - 1)));
    std::vector<std::string> names;
    size_t start = 0;
    while (start < text.size()) {
        // The last name has no line feed after it; min turns npos into the end of the text.
        const size_t end = std::min(text.find('\n', start), text.size());
        // An item whose key is just the prefix would give an empty name and is skipped.
        if (end > start) names.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

}  // namespace Rimefold
