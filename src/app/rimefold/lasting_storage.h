// A browser may clear a site's storage when the device runs short of space, and Safari on
// iPhones after a week without a visit, unless the site was granted lasting storage. The
// game asks for it once (per browser) when the player has something to lose: a finished
// game, a won level, a best score or a claimed daily reward.
#pragma once

namespace Rimefold::LastingStorage {

// Cheap: call every frame.
void AskOnceWorthKeeping();

}  // namespace Rimefold::LastingStorage
