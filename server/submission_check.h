// Which games count on the board: a daily-challenge code of a date that is today or
// yesterday somewhere on Earth, under this server's rules, without boosters or second
// chances, replayed to a finished game whose score is the claim.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/replay.h"

namespace Rimefold::Board {

enum class Refusal {
    None,
    TooLarge,
    BadCode,
    NotDaily,
    DateNotOpen,
    DateClosed,
    OtherRules,
    BoostersUsed,
    SecondChanceUsed,
    MoveRefused,
    NotFinished,
    ScoreMismatch,
};

struct CheckedGame {
    Refusal refusal = Refusal::None;
    int32_t move = 0;  // MoveRefused: the refused move, counted from 1
    int64_t day = 0;
    int32_t score = 0;
    std::string code;  // the canonical text, naming this server's rules
};

class SubmissionCheck {
public:
    // A code longer than this is refused before it is read: it bounds the replay's work.
    static constexpr size_t MaxCodeLength = 16000;

    explicit SubmissionCheck(const Core::ReplayRules& rules);

    CheckedGame Check(std::string_view code, int64_t nowMicros) const;
    // The days open for entries at this moment: [first, last].
    static std::pair<int64_t, int64_t> OpenDays(int64_t nowMicros);

private:
    Core::ReplayRules rules_;
    uint32_t rulesId_;
};

}  // namespace Rimefold::Board
