/*
 * Answers no without asking the system, so callers need no platform check.
 */
#include "platform/motion_preference.h"

namespace Rimefold::MotionPreference {

bool SystemPrefersReduced() { return false; }

}  // namespace Rimefold::MotionPreference
