// The player id a client sends: 32 lower-case hex characters, a credential. The server
// only ever holds its SHA-256.
#pragma once

#include <optional>
#include <string_view>

#include "server/board_store.h"

namespace Rimefold::Board {

// Nothing unless text is a well-formed player id.
std::optional<Digest> PlayerKeyOf(std::string_view text);

Digest Sha256(std::string_view bytes);

}  // namespace Rimefold::Board
