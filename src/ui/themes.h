// Themes: which block skin and backdrop the player has selected, and the one
// announcement that the selection changed. The selection lives in the player
// record and the catalogues in the configuration; both are read afresh on
// every call, so callers never cache a skin.
#pragma once

#include "platform/event.h"

namespace Rimefold {

struct BlockSkin;
struct Backdrop;

class Themes {
public:
    static inline Event<> Changed;

    // The selected skin, or the configuration's default for an empty id while
    // no player record is loaded; null when the configuration has no skins.
    static const BlockSkin* Skin();
    // The same for backdrops.
    static const struct Backdrop* Backdrop();
    // Called after the player picks a skin or a backdrop.
    static void NotifyChanged() { Changed.Raise(); }
};

}  // namespace Rimefold
