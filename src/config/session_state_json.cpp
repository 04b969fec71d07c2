#include "config/session_state_json.h"

#include "platform/json.h"

namespace Rimefold {
namespace {

std::optional<Core::PieceState> ReadPiece(const Json::Value& entry) {
    if (!entry.is_object()) return std::nullopt;
    Core::PieceState piece;
    Json::Read(entry, "shape", piece.shape);
    if (piece.shape.empty()) return std::nullopt;
    Json::Read(entry, "tone", piece.tone);
    Json::Read(entry, "gemCell", piece.gemCell);
    Json::Read(entry, "gemKind", piece.gemKind);
    return piece;
}

Json::Value WritePiece(const std::optional<Core::PieceState>& piece) {
    if (!piece) return nullptr;
    Json::Value object = Json::Value::object();
    object["shape"] = piece->shape;
    object["tone"] = piece->tone;
    object["gemCell"] = piece->gemCell;
    object["gemKind"] = piece->gemKind;
    return object;
}

}  // namespace

std::optional<Core::SessionState> SessionStateFromJson(std::string_view text, std::string* error) {
    const std::optional<Json::Value> parsed = Json::Parse(text, error);
    if (!parsed) return std::nullopt;
    if (!parsed->is_object()) {
        if (error != nullptr) *error = "a saved game must be a JSON object";
        return std::nullopt;
    }
    const Json::Value& v = *parsed;
    Core::SessionState s;
    Json::Read(v, "mode", s.mode);
    Json::Read(v, "level", s.level);
    Json::Read(v, "layout", s.layout);
    Json::Read(v, "tones", s.tones);
    Json::Read(v, "score", s.score);
    Json::Read(v, "chain", s.chain);
    Json::Read(v, "quiet", s.quiet);
    Json::Read(v, "moves", s.moves);
    Json::Read(v, "extraMoves", s.extraMoves);
    Json::Read(v, "revives", s.revives);
    Json::Read(v, "lines", s.lines);
    Json::Read(v, "bestChain", s.bestChain);
    Json::Read(v, "gems", s.gems);
    Json::Read(v, "iceBroken", s.iceBroken);
    Json::Read(v, "iceTotal", s.iceTotal);
    // The generator state is written as text so that all 64 bits survive any JSON
    // reader; a bare number from another writer is taken too.
    if (const auto rng = v.find("rng"); rng != v.end()) {
        if (rng->is_string()) s.rng = rng->get<std::string>();
        else if (rng->is_number_unsigned()) s.rng = std::to_string(rng->get<uint64_t>());
    }
    if (const auto tray = v.find("tray"); tray != v.end() && tray->is_array()) {
        for (const Json::Value& entry : *tray) s.tray.push_back(ReadPiece(entry));
    }
    return s;
}

std::string SessionStateToJson(const Core::SessionState& s) {
    Json::Value v = Json::Value::object();
    v["mode"] = s.mode;
    v["level"] = s.level;
    v["layout"] = s.layout;
    v["tones"] = s.tones;
    v["score"] = s.score;
    v["chain"] = s.chain;
    v["quiet"] = s.quiet;
    v["moves"] = s.moves;
    v["extraMoves"] = s.extraMoves;
    v["revives"] = s.revives;
    v["lines"] = s.lines;
    v["bestChain"] = s.bestChain;
    v["gems"] = s.gems;
    v["iceBroken"] = s.iceBroken;
    v["iceTotal"] = s.iceTotal;
    v["rng"] = s.rng;
    Json::Value tray = Json::Value::array();
    for (const auto& piece : s.tray) tray.push_back(WritePiece(piece));
    v["tray"] = std::move(tray);
    return Json::Write(v);
}

}  // namespace Rimefold
