// Whether the device asks apps to keep motion down (an accessibility setting of the
// operating system). A new player's reduced-motion switch starts from it.
#pragma once

namespace Rimefold::MotionPreference {

// The browser answers through prefers-reduced-motion; SDL 2 reports no such setting
// on the other platforms, so there it is false.
bool SystemPrefersReduced();

}  // namespace Rimefold::MotionPreference
