/*
 * Judges one submitted code at a given moment: the first rule it breaks becomes the refusal, and a
 * code that breaks none comes back with its day, score and text to store. The length test runs
 * before decoding, and the date, rules and action tests run before the replay, so a code they
 * refuse costs no replay. The rules and their id are set at construction and Check only reads
 * them.
 */
#include "server/submission_check.h"

#include "core/calendar_day.h"
#include "core/claim_check.h"
#include "core/daily_seed.h"
#include "core/game_code.h"

namespace Rimefold::Board {
namespace {

constexpr int64_t MicrosPerHour = 3'600'000'000;
constexpr int64_t MicrosPerDay = 24 * MicrosPerHour;
// The clocks furthest behind and ahead of UTC on Earth.
constexpr int64_t WestmostOffset = -12 * MicrosPerHour;
constexpr int64_t EastmostOffset = 14 * MicrosPerHour;

int64_t DayAt(int64_t micros) {
    // Division truncates toward zero, so a negative time with a remainder must go one day lower:
    // -1 µs gives 0 - 1 = -1, not day 0.
    const int64_t days = micros / MicrosPerDay - (micros % MicrosPerDay < 0 ? 1 : 0);
    return days + Core::DaysBeforeUnixEpoch;
}

CheckedGame Refused(Refusal r) { return {r, 0, 0, 0, {}}; }

}  // namespace

SubmissionCheck::SubmissionCheck(const Core::ReplayRules& rules) : rules_(rules), rulesId_(Core::RulesIdOf(rules)) {}

// At 11:00 UTC on day D the westmost clock shows 23:00 of D-1, so first is D-2; the eastmost shows
// 01:00 of D+1, so last is D+1.
std::pair<int64_t, int64_t> SubmissionCheck::OpenDays(int64_t nowMicros) {
    // Yesterday where it is earliest, up to today where it is latest.
    return {DayAt(nowMicros + WestmostOffset) - 1, DayAt(nowMicros + EastmostOffset)};
}

CheckedGame SubmissionCheck::Check(std::string_view code, int64_t nowMicros) const {
    if (code.size() > MaxCodeLength) return Refused(Refusal::TooLarge);
    Core::DecodedGame decoded = Core::DecodeGameCode(code);
    if (!decoded.game) return Refused(Refusal::BadCode);
    // A reference into decoded, so the rules id filled in below reaches both the replay and the
    // encoded result.
    Core::SharedGame& game = *decoded.game;
    const std::optional<int64_t> day = Core::DailyDayOf(game.log.seed);
    if (!day) return Refused(Refusal::NotDaily);
    const auto [first, last] = OpenDays(nowMicros);
    if (*day > last) return Refused(Refusal::DateNotOpen);
    if (*day < first) return Refused(Refusal::DateClosed);
    // A code from before codes named their rules is judged by these rules, and stored naming them.
    if (game.rules == 0) game.rules = rulesId_;
    if (game.rules != rulesId_) return Refused(Refusal::OtherRules);
    for (const Core::GameAction& a : game.log.actions) {
        if (a.kind == Core::ActionKind::Turn || a.kind == Core::ActionKind::Pick || a.kind == Core::ActionKind::Refresh)
            return Refused(Refusal::BoostersUsed);
        if (a.kind == Core::ActionKind::Thaw || a.kind == Core::ActionKind::AddMoves)
            return Refused(Refusal::SecondChanceUsed);
    }
    const Core::ClaimCheck check = Core::CheckClaim(game, rules_);
    // Tested before finished, so a refused move is reported with its place; index 4 becomes move
    // 5.
    if (check.problem == Core::ClaimProblem::MoveRefused) {
        CheckedGame refused = Refused(Refusal::MoveRefused);
        refused.move = check.refusedMove + 1;
        return refused;
    }
    if (!check.finished) return Refused(Refusal::NotFinished);
    if (check.problem != Core::ClaimProblem::None) return Refused(Refusal::ScoreMismatch);
    return {Refusal::None, 0, *day, check.score, Core::EncodeGameCode(game)};
}

}  // namespace Rimefold::Board
