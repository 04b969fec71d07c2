// What a screenshot test asks of the frame it saved: that it shows a drawn interface,
// not an empty, single-colour or half-built one (drawing not enabled, a missing
// backdrop, a scene that never started).
#pragma once

#include <string>

namespace Rimefold {

class HeadlessBackend;

// Empty when the frame looks drawn: over a grid of 32 × 32 of its pixels, at least
// `minColours` different colours, and no one colour covering more than `maxShare` of them.
// Otherwise why not, in a sentence.
std::string UndrawnFrame(const HeadlessBackend& backend, int minColours = 24, float maxShare = 0.8f);

}  // namespace Rimefold
