/*
 * Turns a game in progress into JSON text and back. Plain fields and piece fields each have one
 * key list used by reader and writer alike, while the generator state, tray and log are handled
 * separately and must be kept in step by hand. Reading fails only when the text is no JSON object,
 * and nothing here checks that the fields agree with one another.
 */
#include "config/session_state_json.h"

#include "platform/json.h"

namespace Rimefold {
namespace {

// The plain fields with their keys, in declaration order, for both directions;
// the generator state and the tray follow them and have their own forms.
template <typename State, typename Visit>
void ForEachPlainField(State& s, Visit visit) {
    visit("mode", s.mode);
    visit("level", s.level);
    visit("layout", s.layout);
    visit("tones", s.tones);
    visit("score", s.score);
    visit("chain", s.chain);
    visit("quiet", s.quiet);
    visit("moves", s.moves);
    visit("extraMoves", s.extraMoves);
    visit("revives", s.revives);
    visit("lines", s.lines);
    visit("bestChain", s.bestChain);
    visit("gems", s.gems);
    visit("iceBroken", s.iceBroken);
    visit("iceTotal", s.iceTotal);
}

template <typename Piece, typename Visit>
void ForEachPieceField(Piece& piece, Visit visit) {
    visit("shape", piece.shape);
    visit("tone", piece.tone);
    visit("gemCell", piece.gemCell);
    visit("gemKind", piece.gemKind);
}

// The shape is tested after the fields are read, so an object whose other keys are fine still
// counts as an empty slot when its shape is empty.
std::optional<Core::PieceState> ReadPiece(const Json::Value& entry) {
    if (!entry.is_object()) return std::nullopt;
    Core::PieceState piece;
    ForEachPieceField(piece, Json::FieldReader{entry});
    if (piece.shape.empty()) return std::nullopt;
    return piece;
}

Json::Value WritePiece(const std::optional<Core::PieceState>& piece) {
    // Becomes JSON null, which ReadPiece turns back into an empty slot.
    if (!piece) return nullptr;
    Json::Value object = Json::Value::object();
    ForEachPieceField(*piece, Json::FieldWriter{object});
    return object;
}

}  // namespace

std::optional<Core::SessionState> SessionStateFromJson(std::string_view text, std::string* error) {
    const std::optional<Json::Value> parsed = Json::ParseObject(text, "a saved game must be a JSON object", error);
    if (!parsed) return std::nullopt;
    const Json::Value& v = *parsed;
    Core::SessionState s;
    ForEachPlainField(s, Json::FieldReader{v});
    // The generator state is written as text so that all 64 bits survive any JSON
    // reader; a bare number from another writer is taken too.
    if (const auto rng = v.find("rng"); rng != v.end()) {
        // The type is tested first because get throws on a mismatch. The number 12 becomes "12"; a
        // negative or fractional number leaves s.rng at its default.
        if (rng->is_string()) s.rng = rng->get<std::string>();
        else if (rng->is_number_unsigned()) s.rng = std::to_string(rng->get<uint64_t>());
    }
    if (const auto tray = v.find("tray"); tray != v.end() && tray->is_array()) {
        // Empty slots are pushed too, so pieces keep their positions: [null, {"shape": ...}] gives
        // two slots with the piece in the second.
        for (const Json::Value& entry : *tray) s.tray.push_back(ReadPiece(entry));
    }
    if (const auto log = v.find("log"); log != v.end() && log->is_string()) s.log = log->get<std::string>();
    return s;
}

std::string SessionStateToJson(const Core::SessionState& s) {
    Json::Value v = Json::Value::object();
    ForEachPlainField(s, Json::FieldWriter{v});
    v["rng"] = s.rng;
    Json::Value tray = Json::Value::array();
    for (const auto& piece : s.tray) tray.push_back(WritePiece(piece));
    v["tray"] = std::move(tray);
    // An empty log is left out altogether, so a reader must accept text without this key, as the
    // one above does.
    if (!s.log.empty()) v["log"] = s.log;
    return Json::Write(v);
}

}  // namespace Rimefold
