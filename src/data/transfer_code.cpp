/*
 * Turns a player record into text and back. Write builds the code left to right and computes the
 * check last, over the finished front part. Read strips white space, then tests prefix, check,
 * key, envelope and JSON in that order, so the first test that fails decides the outcome.
 */
#include "data/transfer_code.h"

#include <span>

#include "data/player_data_json.h"
#include "platform/crypto.h"
#include "platform/hex.h"

namespace Rimefold {
namespace {

constexpr std::string_view Prefix = "RIMEFOLD-1-";
constexpr size_t HexDigits = 8;
// The codes a player pastes are a few kilobytes; anything far larger is not one.
constexpr size_t MaxCodeSize = 1 << 20;

// Four digest bytes give the eight digits that Read's fixed offsets count on.
std::string HexOf(const Crypto::Digest& digest) { return LowerHex(std::span(digest).first<HexDigits / 2>()); }

std::string KeyOf(const SaveEnvelope& envelope) {
    constexpr std::string_view Purpose = "transfer code key";
    return HexOf(Crypto::HmacSha256(envelope.KeyBytes(), Crypto::BytesOf(Purpose)));
}

std::string CheckOf(std::string_view text) { return HexOf(Crypto::Sha256(Crypto::BytesOf(text))); }

std::string WithoutSpace(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') kept += c;
    }
    return kept;
}

}  // namespace

std::string TransferCode::Write(const PlayerData& record, const SaveEnvelope& envelope) {
    std::string code = std::string(Prefix) + KeyOf(envelope) + "-" + envelope.Encode(PlayerDataToJson(record));
    code += "-" + CheckOf(code);
    return code;
}

TransferCode::Reading TransferCode::Read(std::string_view text, const SaveEnvelope& envelope) {
    // Measured before white space is stripped, so an oversized paste is refused without being
    // copied.
    if (text.size() > MaxCodeSize) return {Outcome::NotACode, std::nullopt};
    const std::string code = WithoutSpace(text);
    if (code.empty()) return {Outcome::Empty, std::nullopt};
    if (!code.starts_with(Prefix)) return {Outcome::NotACode, std::nullopt};
    const size_t lastDash = code.rfind('-');
    // The prefix is 11 characters, so the envelope starts at 20; a last dash before that would
    // make the length passed to substr below wrap around. The prefix holds dashes itself, so rfind
    // finds one.
    if (lastDash < Prefix.size() + HexDigits + 1 || code.size() - lastDash - 1 != HexDigits ||
        CheckOf(std::string_view(code).substr(0, lastDash)) != code.substr(lastDash + 1)) {
        return {Outcome::Damaged, std::nullopt};
    }
    const std::string_view key = std::string_view(code).substr(Prefix.size(), HexDigits);
    if (code[Prefix.size() + HexDigits] != '-') return {Outcome::Damaged, std::nullopt};
    // The check has already matched, so a different key here means an intact code written with
    // another secret.
    if (key != KeyOf(envelope)) return {Outcome::OtherBuild, std::nullopt};
    const size_t from = Prefix.size() + HexDigits + 1;
    const std::optional<std::string> json = envelope.TryDecode(std::string_view(code).substr(from, lastDash - from));
    if (!json) return {Outcome::Damaged, std::nullopt};
    std::optional<PlayerData> record = PlayerDataFromJson(*json);
    if (!record) return {Outcome::Damaged, std::nullopt};
    return {Outcome::Read, std::move(record)};
}

}  // namespace Rimefold
