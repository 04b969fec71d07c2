// The board's player id: 128 random bits as 32 lower-case hex characters, made once and
// kept in the save. It is the player's credential on the board (it deletes their
// entries), so it goes only into the request header and is never logged or shown.
#pragma once

#include <string>
#include <string_view>

namespace Rimefold::PlayerId {

// A new id from the system's secure random source; empty if that source fails.
std::string Make();
// 32 lower-case hex characters.
bool IsValid(std::string_view id);

}  // namespace Rimefold::PlayerId
