// The words that tell the player their newest save could not be read and an
// earlier one came back: when that one was saved, and what it holds.
#pragma once

#include <cstdint>
#include <string>

#include "data/player_data.h"

namespace Rimefold {

// How long ago a save made at savedAt (UTC ticks; 0 when unknown) was, as the
// player would say it, judged at nowUtc with localOffset (ticks) for today and yesterday.
std::string RestoredSaveAge(int64_t savedAt, int64_t nowUtc, int64_t localOffset);

// The whole message for the restored record.
std::string RestoredSaveMessage(const PlayerData& restored, int64_t savedAt, int64_t nowUtc, int64_t localOffset);

}  // namespace Rimefold
