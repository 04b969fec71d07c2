// ClipStore: where a platform without a data folder (the browser) keeps the clips it
// has made, so that a later run takes them instead of making them again. Clips are
// kept in their kept form (kept_clip.h) and checked by whoever takes them: a store
// may hand back anything, damaged or from another build.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "audio/kept_clip.h"

namespace Rimefold {

class ClipStore {
public:
    virtual ~ClipStore() = default;
    // The store has said what it holds (or that it cannot be used, and so holds nothing).
    virtual bool Ready() const = 0;
    // The clip kept under `name`, unchecked, or none. It stays kept.
    virtual std::optional<KeptClip> Take(std::string_view name) = 0;
    // Keeps the clip under `name` in place of what was there (in the background; a failure is logged).
    virtual void Keep(std::string_view name, const KeptClipHeader& header, std::span<const int16_t> samples) = 0;
    // Nothing more will be kept this run.
    virtual void Finished() = 0;
};

// The browser's own storage (IndexedDB) in a browser build; null elsewhere.
std::unique_ptr<ClipStore> BrowserClipStore();

}  // namespace Rimefold
