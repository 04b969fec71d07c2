// Game codes: a finished (or just dealt) game as a short line of plain text that a
// player can paste into a chat, and that anyone can replay to check its score.
//
//   RF2-<payload>-<check>
//
// "RF" marks the game, "2" is the format version, the payload holds the identifier of the
// rules the game was played under, the seed, the score the sharer claims and every
// action, and four check characters catch a damaged copy. Format 1 (no rules identifier)
// still reads.
// Characters are Crockford's base 32 (digits and capitals without I, L, O, U), read in
// either case; hyphens, spaces and line breaks are ignored, so a code wrapped by a chat
// still reads. A code with no actions is "play this seed".
//
// Many texts read as one game (case, look-alike letters, spacing, numbers written wider
// than needed); the encoder writes only one of them, the canonical text.
//
// Decoding takes text from anywhere: it never trusts a length or a number in it, and
// every failure comes back as a CodeProblem, never as a crash.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/game_action.h"
#include "core/rules_id.h"

namespace Rimefold::Core {

struct SharedGame {
    PlayLog log;
    int32_t score = 0;   // the score the sharer's game reached; 0 for "play this seed"
    uint32_t rules = 0;  // RulesIdOf the rules it was played under; 0 when the code does not say

    friend bool operator==(const SharedGame&, const SharedGame&) = default;
};

enum class CodeProblem {
    None,
    Empty,         // nothing but spaces
    NotACode,      // does not start like a game code of this game
    NewerVersion,  // a format this build does not know yet
    Damaged,       // the check fails, or the payload is cut short or malformed
    TooLong,       // longer than any game could be
};

struct DecodedGame {
    std::optional<SharedGame> game;
    CodeProblem problem = CodeProblem::None;  // None exactly when game is set
};

// Actions whose fields lie outside what the format holds (a slot above 2, a cell above
// 63, a negative amount) are written as the nearest value the format holds; Session
// never logs such actions; rules keeps its low RulesIdBits.
std::string EncodeGameCode(const SharedGame& game);
DecodedGame DecodeGameCode(std::string_view text);
// The canonical text of the game a code holds; nothing when it does not read.
std::optional<std::string> CanonicalGameCode(std::string_view text);

}  // namespace Rimefold::Core
