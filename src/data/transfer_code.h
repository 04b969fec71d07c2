// TransferCode: the whole player record as a text the player copies on one device
// and pastes on another (a browser, a phone, a desktop build):
//
//   "RIMEFOLD-1-" key "-" envelope "-" check
//
// envelope is the save's own signed, scrambled text (data/save_envelope.h), so only
// a build with the same secret reads it; key (8 hex digits, from the secret, never
// the secret itself) tells a code of another build from a damaged one; check (8 hex
// digits of a SHA-256 over everything before it) tells a code cut short or mistyped.
// White space anywhere is ignored: mail and chat programs break long lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/player_data.h"
#include "data/save_envelope.h"

namespace Rimefold {

class TransferCode {
public:
    enum class Outcome { Read, Empty, NotACode, Damaged, OtherBuild };

    struct Reading {
        Outcome outcome = Outcome::Empty;
        std::optional<PlayerData> record;  // only when Read; not yet repaired
    };

    static std::string Write(const PlayerData& record, const SaveEnvelope& envelope);
    // Reads the whole code or nothing: a record only when every part agrees.
    static Reading Read(std::string_view text, const SaveEnvelope& envelope);
};

}  // namespace Rimefold
