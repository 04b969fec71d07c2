// SessionState as JSON text, the form of a saved game in progress: one object
// with the keys "mode", "level", "layout", "tones", "score", "chain", "quiet",
// "moves", "extraMoves", "revives", "lines", "bestChain", "gems", "iceBroken",
// "iceTotal", "rng" and "tray", in that order. Each tray entry is an object with
// "shape", "tone", "gemCell" and "gemKind", or null for an empty slot.
//
// Reading is tolerant: missing keys and values of the wrong type keep the
// field's default, and a tray entry that is null, not an object, or has an
// empty shape reads as an empty slot. Session::FromState repairs the rest.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/session_state.h"

namespace Rimefold {

// Nothing when the text is not JSON or not an object; error then says why.
std::optional<Core::SessionState> SessionStateFromJson(std::string_view text, std::string* error = nullptr);
// Compact JSON text.
std::string SessionStateToJson(const Core::SessionState& state);

}  // namespace Rimefold
