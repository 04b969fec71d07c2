// Helpers that set a session up in an exact position through its stored form, and describe
// a session as text so that two sessions can be compared in one assertion.
#pragma once

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/session.h"

namespace Rimefold::Core::Testing {

// Row strings, top row first; short and missing rows are filled with empty cells.
inline std::string Rows(std::initializer_list<const char*> rows) {
    std::string layout;
    for (const char* row : rows) {
        std::string line = row;
        line.resize(8, '.');
        layout += line;
    }
    layout.resize(64, '.');
    return layout;
}

inline std::optional<PieceState> P(const char* shape, int32_t tone = 1, int32_t gemCell = -1, int32_t gemKind = 0) {
    return PieceState{shape, tone, gemCell, gemKind};
}

// A stored game with this board and tray; an empty tray entry is an empty slot.
inline SessionState StateOf(const std::string& layout, std::vector<std::optional<PieceState>> tray,
                            int32_t mode = 0) {
    SessionState s;
    s.mode = mode;
    s.level = mode == 1 ? 1 : 0;
    s.layout = layout;
    s.gems = {0, 0, 0, 0};
    s.rng = "88172645463325252";
    s.tray = std::move(tray);
    return s;
}

inline std::unique_ptr<Session> ClassicAt(const std::string& layout, std::vector<std::optional<PieceState>> tray) {
    return Session::FromState(StateOf(layout, std::move(tray)), nullptr, nullptr, nullptr);
}

// A level game in this position; iceTotal is taken from the level as a new game would.
inline std::unique_ptr<Session> LevelAt(const LevelDef& level, const std::string& layout,
                                        std::vector<std::optional<PieceState>> tray) {
    SessionState s = StateOf(layout, std::move(tray), 1);
    if (level.breakIce) s.iceTotal = level.IceInLayout();
    return Session::FromState(s, &level, nullptr, nullptr);
}

inline std::string Describe(const SessionState& s) {
    std::ostringstream out;
    out << "mode " << s.mode << " level " << s.level << "\nlayout " << s.layout << "\ntones";
    for (int32_t tone : s.tones) out << ' ' << tone;
    out << "\nscore " << s.score << " chain " << s.chain << " quiet " << s.quiet << " moves " << s.moves
        << " extra " << s.extraMoves << " revives " << s.revives << " lines " << s.lines << " best " << s.bestChain
        << "\ngems";
    for (int32_t gem : s.gems) out << ' ' << gem;
    out << "\nice " << s.iceBroken << '/' << s.iceTotal << " rng " << s.rng << "\ntray";
    for (const std::optional<PieceState>& piece : s.tray) {
        if (piece) out << ' ' << piece->shape << ':' << piece->tone << ':' << piece->gemCell << ':' << piece->gemKind;
        else out << " -";
    }
    return out.str();
}

inline std::string Describe(const Session& session) {
    return Describe(session.ToState()) + "\noutcome " + std::to_string(static_cast<int>(session.Outcome()));
}

}  // namespace Rimefold::Core::Testing
