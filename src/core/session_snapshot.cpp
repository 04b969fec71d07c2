// Converting a session to and from its stored form, SessionState.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <string>

#include "core/game_code.h"
#include "core/session.h"

namespace Rimefold::Core {
namespace {

// Ticks of 100 ns between 0001-01-01 and 1970-01-01 (UTC).
constexpr int64_t TicksAtUnixEpoch = 621355968000000000;

uint64_t UtcTicksNow() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10000000>>>(sinceEpoch);
    return static_cast<uint64_t>(ticks.count() + TicksAtUnixEpoch);
}

// The generator state stored as decimal digits; 0 for anything that is not such a number.
uint64_t ParseState(const std::string& text) {
    uint64_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) return 0;
    return value;
}

int32_t NotNegative(int32_t value) { return std::max(0, value); }

}  // namespace

SessionState Session::ToState() const {
    SessionState s;
    s.mode = static_cast<int32_t>(mode_);
    s.level = levelNumber_;
    s.layout = board_.ToLayout();
    s.tones.assign(board_.Tone.begin(), board_.Tone.end());
    s.score = score_;
    s.chain = chain_;
    s.quiet = quiet_;
    s.moves = moves_;
    s.extraMoves = extraMoves_;
    s.revives = revives_;
    s.lines = linesCleared_;
    s.bestChain = bestChain_;
    s.gems.assign(gems_.begin(), gems_.end());
    s.iceBroken = iceBroken_;
    s.iceTotal = iceTotal_;
    s.rng = std::to_string(rng_.state);
    for (const std::optional<Piece>& piece : tray_) {
        s.tray.push_back(piece ? std::optional<PieceState>(piece->ToState()) : std::nullopt);
    }
    if (log_) s.log = EncodeGameCode({*log_, score_});
    return s;
}

std::unique_ptr<Session> Session::FromState(const SessionState& s, const LevelDef* level, const ScoreRules* rules,
                                            const ClassicSettings* classic) {
    const bool isLevel = s.mode == static_cast<int32_t>(Core::Mode::Level);
    if (s.layout.size() != static_cast<size_t>(Core::Board::Cells) || (isLevel && level == nullptr)) return nullptr;

    const uint64_t state = ParseState(s.rng);

    std::unique_ptr<Session> session(new Session(rules, classic, 0));
    if (level) session->level_ = *level;
    // An unknown mode number is damage; such a record can only have come from Classic.
    session->mode_ = isLevel ? Core::Mode::Level : Core::Mode::Classic;
    session->levelNumber_ = s.level;
    session->score_ = NotNegative(s.score);
    session->chain_ = NotNegative(s.chain);
    session->quiet_ = NotNegative(s.quiet);
    session->moves_ = NotNegative(s.moves);
    session->extraMoves_ = NotNegative(s.extraMoves);
    session->revives_ = NotNegative(s.revives);
    session->linesCleared_ = NotNegative(s.lines);
    session->bestChain_ = NotNegative(s.bestChain);
    session->iceBroken_ = NotNegative(s.iceBroken);
    session->iceTotal_ = NotNegative(s.iceTotal);

    if (state != 0) {
        session->rng_.state = state;
    } else {
        session->rng_ = Rng(UtcTicksNow());
    }

    Core::Board& board = session->board_;
    board.Load(s.layout);
    if (s.tones.size() == static_cast<size_t>(Core::Board::Cells)) {
        for (size_t cell = 0; cell < s.tones.size(); ++cell) {
            if (!board.IsFilled(static_cast<int32_t>(cell)) || board.Gem[cell] != 0 || board.Ice[cell] != 0) continue;
            board.Tone[cell] = static_cast<uint8_t>(std::clamp(s.tones[cell], 0, Core::Board::Tones - 1));
        }
    }

    // Entry 0 is no gem kind and stays 0 whatever the record says.
    for (size_t kind = 1; kind < std::min(s.gems.size(), session->gems_.size()); ++kind)
        session->gems_[kind] = NotNegative(s.gems[kind]);

    bool anyPiece = false;
    for (size_t slot = 0; slot < std::min(s.tray.size(), session->tray_.size()); ++slot) {
        session->tray_[slot] = Piece::FromState(s.tray[slot]);
        anyPiece = anyPiece || session->tray_[slot].has_value();
    }
    if (!anyPiece) session->Deal(false);

    // The log goes on only where it still leads to this very state: not after the
    // generator was reseeded or the tray dealt anew.
    session->log_.reset();
    if (state != 0 && anyPiece) {
        DecodedGame decoded = DecodeGameCode(s.log);
        if (decoded.game) {
            session->log_ = std::move(decoded.game->log);
            session->log_->actions.reserve(1024);
        }
    }

    session->Recheck();
    return session;
}

}  // namespace Rimefold::Core
