// How the C library's heap hands memory back: big blocks (pictures, sound
// loops) are mapped on their own and returned to the system when freed, so
// resident memory falls again once a screen's pictures go, instead of staying
// at its highest. Call once, first thing in main.
#pragma once

namespace Rimefold {

// Does nothing where the C library offers no such settings.
void ReturnBigBlocksWhenFreed();

// Hands the pages of free space inside the heap back to the system: texts and small
// pictures come and go all through play, and the holes they leave would otherwise stay
// resident. A fraction of a millisecond; nothing where the C library cannot.
void ReturnFreeHeapPages();

}  // namespace Rimefold
