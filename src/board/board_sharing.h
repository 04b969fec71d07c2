// What happens to a finished daily challenge when a board is configured: it goes on the
// board if the player shares; the first time, the game asks (naming the nickname it made),
// and a question closed without an answer is asked again next time.
//
// Keep runs when the game ends, so no game is lost even if its result never shows; Ask
// runs once the result shows.
#pragma once

#include <string>

namespace Rimefold::BoardSharing {

void Keep(const std::string& code);
void Ask(const std::string& code);

}  // namespace Rimefold::BoardSharing
