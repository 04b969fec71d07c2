// What the fuzz targets share: a quiet log, and a short game on a session that
// touches every rule (moves, every booster, both second chances, the snapshot).
#pragma once

#include <cstdint>
#include <string_view>

#include "core/session.h"

namespace Rimefold::Fuzz {

// The log discards everything: a fuzzer makes millions of bad inputs on purpose.
void SilenceLog();

// Up to `moves` bot moves, then each booster and second chance, then the session
// through its stored form and back. Fails loudly (abort) if the round trip
// changes the game: only a crash or a broken invariant counts as a finding.
void PlayAFew(Core::Session& session, const Core::LevelDef* level, int moves);

// The input as text.
inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

}  // namespace Rimefold::Fuzz
