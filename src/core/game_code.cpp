/*
 * Packs a shared game into one line of base-32 text and unpacks it again. Encoding pushes every
 * field, highest bit first, through BitWriter, which emits a character per five bits, and then
 * appends a check computed from the version and payload characters. Decoding strips separators,
 * tests prefix, version and check in that order, and only then pulls the same fields through
 * BitReader. The writing and reading sequences must stay in step: a changed order or width makes
 * existing codes unreadable unless it comes with a new version.
 */
#include "core/game_code.h"

#include <algorithm>
#include <array>
#include <bit>

namespace Rimefold::Core {
namespace {

constexpr std::string_view Prefix = "RF";
constexpr int32_t Version = 2;  // 1: the same without the rules identifier
constexpr std::string_view Digits = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr size_t CheckDigits = 4;
// Far beyond any real game (a move costs under two characters), small enough to read at once.
constexpr size_t MaxCodeLength = 200000;

// The value of one code character, or -1. Crockford's reading: O is 0, I and L are 1.
int32_t DigitValue(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == 'O') return 0;
    if (c == 'I' || c == 'L') return 1;
    const size_t at = Digits.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int32_t>(at);
}

// CRC-32 (the common reflected polynomial) of the version and payload characters.
uint32_t Crc(std::string_view text) {
    uint32_t crc = 0xFFFFFFFFu;
    for (const char c : text) {
        crc ^= static_cast<uint8_t>(c);
        // The subtraction gives all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string CheckOf(std::string_view versionAndPayload) {
    const uint32_t crc = Crc(versionAndPayload);
    std::string check;
    // Keeps the low 20 bits of the CRC, five per character with the highest first: the shifts are
    // 15, 10, 5 and 0.
    for (size_t i = 0; i < CheckDigits; ++i) check += Digits[(crc >> (5 * (CheckDigits - 1 - i))) & 31u];
    return check;
}

class BitWriter {
public:
    // Appends the low bits of value, highest first: Put(5, 3) adds 1, 0, 1. Between calls pending_
    // holds fewer than five bits, so a field may straddle two characters. A width of 0 adds
    // nothing.
    void Put(uint64_t value, int32_t bits) {
        for (int32_t i = bits - 1; i >= 0; --i) {
            pending_ = (pending_ << 1) | ((value >> i) & 1u);
            if (++count_ == 5) {
                text_ += Digits[pending_];
                pending_ = 0;
                count_ = 0;
            }
        }
    }
    // A non-negative number as its bit length (5 bits) and then its bits.
    void PutNumber(int32_t value) {
        // The value 5 has width 3 and becomes 00011 101; zero is the width alone, five bits. A
        // non-negative int32_t needs at most 31 bits, exactly the largest width that five bits can
        // state.
        const auto v = static_cast<uint32_t>(std::max(0, value));
        const int32_t width = static_cast<int32_t>(std::bit_width(v));
        Put(static_cast<uint64_t>(width), 5);
        Put(v, width);
    }
    std::string Finish() {
        // Fills the last character with zero bits, which AtPaddedEnd expects. The text is moved
        // out, so this must be the last call on the writer.
        if (count_ > 0) Put(0, 5 - count_);
        return std::move(text_);
    }

private:
    std::string text_;
    uint32_t pending_ = 0;
    int32_t count_ = 0;
};

class BitReader {
public:
    explicit BitReader(std::string_view values) : values_(values) {}

    // Reads bits in the order Put wrote them. On false the values ran out part-way and out holds
    // only a fragment, so callers must discard it.
    bool Get(int32_t bits, uint64_t& out) {
        out = 0;
        for (int32_t i = 0; i < bits; ++i) {
            if (position_ >= values_.size() * 5) return false;
            const auto digit = static_cast<uint8_t>(values_[position_ / 5]);
            const int32_t shift = 4 - static_cast<int32_t>(position_ % 5);
            out = (out << 1) | ((digit >> shift) & 1u);
            ++position_;
        }
        return true;
    }
    bool GetNumber(int32_t& out) {
        uint64_t width = 0;
        uint64_t value = 0;
        if (!Get(5, width) || !Get(static_cast<int32_t>(width), value)) return false;
        out = static_cast<int32_t>(value);  // at most 31 bits
        return true;
    }
    // Only the zero bits that pad the last character may be left.
    bool AtPaddedEnd() {
        const size_t left = values_.size() * 5 - position_;
        uint64_t padding = 0;
        // Five or more bits left would mean a whole surplus character, which Finish never
        // produces, so that is refused too.
        return left < 5 && Get(static_cast<int32_t>(left), padding) && padding == 0;
    }
    size_t BitsLeft() const { return values_.size() * 5 - position_; }

private:
    std::string_view values_;  // one 5-bit value per character
    size_t position_ = 0;
};

// Place: 0, slot (2 bits), cell (6 bits). Anything else: 1, kind (3 bits), its fields.
void PutAction(BitWriter& w, const GameAction& a) {
    const auto slot = static_cast<uint64_t>(std::clamp(a.slot, 0, 2));
    const auto cell = static_cast<uint64_t>(std::clamp(a.cell, 0, 63));
    if (a.kind == ActionKind::Place) {
        w.Put(0, 1);
        w.Put(slot, 2);
        w.Put(cell, 6);
        return;
    }
    w.Put(1, 1);
    // Place has its own tag, so Turn is stored as 0 and AddMoves as 4. The numeric order of
    // ActionKind is thereby part of the format: reordering it would change what existing codes
    // mean.
    w.Put(static_cast<uint64_t>(a.kind) - 1, 3);
    switch (a.kind) {
        case ActionKind::Turn: w.Put(slot, 2); break;
        case ActionKind::Pick: w.Put(cell, 6); break;
        case ActionKind::Thaw: w.Put(static_cast<uint64_t>(std::clamp(a.amount, 0, 15)), 4); break;
        case ActionKind::AddMoves: w.PutNumber(a.amount); break;
        case ActionKind::Refresh:
        case ActionKind::Place: break;
    }
}

bool GetAction(BitReader& r, GameAction& a) {
    uint64_t tag = 0;
    uint64_t field = 0;
    if (!r.Get(1, tag)) return false;
    if (tag == 0) {
        uint64_t cell = 0;
        // Two bits can also hold 3, which is no tray slot; it is refused here, not clamped as in
        // PutAction.
        if (!r.Get(2, field) || field > 2 || !r.Get(6, cell)) return false;
        a = {ActionKind::Place, static_cast<int32_t>(field), static_cast<int32_t>(cell), 0};
        return true;
    }
    if (!r.Get(3, field)) return false;
    // Undoes the minus one of PutAction. Stored values 5 to 7 match no kind and end in the default
    // case.
    switch (field + 1) {
        case static_cast<uint64_t>(ActionKind::Turn):
            if (!r.Get(2, field) || field > 2) return false;
            a = {ActionKind::Turn, static_cast<int32_t>(field), 0, 0};
            return true;
        case static_cast<uint64_t>(ActionKind::Pick):
            if (!r.Get(6, field)) return false;
            a = {ActionKind::Pick, 0, static_cast<int32_t>(field), 0};
            return true;
        case static_cast<uint64_t>(ActionKind::Refresh): a = {ActionKind::Refresh, 0, 0, 0}; return true;
        case static_cast<uint64_t>(ActionKind::Thaw):
            if (!r.Get(4, field)) return false;
            a = {ActionKind::Thaw, 0, 0, static_cast<int32_t>(field)};
            return true;
        case static_cast<uint64_t>(ActionKind::AddMoves): {
            int32_t count = 0;
            if (!r.GetNumber(count)) return false;
            a = {ActionKind::AddMoves, 0, 0, count};
            return true;
        }
        default: return false;
    }
}

DecodedGame Refuse(CodeProblem problem) { return {std::nullopt, problem}; }

}  // namespace

std::string EncodeGameCode(const SharedGame& game) {
    BitWriter w;
    w.Put(game.rules & ((1u << RulesIdBits) - 1), RulesIdBits);
    w.Put(game.log.seed >> 32, 32);
    w.Put(game.log.seed & 0xFFFFFFFFu, 32);
    w.PutNumber(game.score);
    w.PutNumber(static_cast<int32_t>(std::min<size_t>(game.log.actions.size(), 0x7FFFFFFF)));
    for (const GameAction& action : game.log.actions) PutAction(w, action);
    const std::string payload = w.Finish();
    const std::string version(1, Digits[Version]);
    // The check leaves out the prefix and the hyphens, since the decoder drops hyphens before it
    // recomputes the check.
    return std::string(Prefix) + version + "-" + payload + "-" + CheckOf(version + payload);
}

DecodedGame DecodeGameCode(std::string_view text) {
    std::string code;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '-') continue;
        // Separators are skipped before this test, so only characters that count towards the code
        // use up the limit.
        if (code.size() == MaxCodeLength) return Refuse(CodeProblem::TooLong);
        code += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    if (code.empty()) return Refuse(CodeProblem::Empty);
    // The size test also guarantees that a version character exists at the index read next.
    if (code.size() <= Prefix.size() || !code.starts_with(Prefix)) return Refuse(CodeProblem::NotACode);
    const int32_t version = DigitValue(code[Prefix.size()]);
    // Covers both an unreadable character (-1) and the digit 0, which was never a format number.
    if (version < 1) return Refuse(CodeProblem::NotACode);
    if (version > Version) return Refuse(CodeProblem::NewerVersion);

    std::string_view rest = std::string_view(code).substr(Prefix.size() + 1);
    // With hyphens gone, the parts are told apart by position alone: the last four characters are
    // the check, and at least one payload character must precede them.
    if (rest.size() <= CheckDigits) return Refuse(CodeProblem::Damaged);
    std::string values;  // payload digits as 5-bit values, and the canonical characters for the check
    // The encoder computed its check over canonical characters, so look-alikes are mapped first:
    // an O typed for 0 still gives the same check.
    std::string canonical(1, Digits[static_cast<size_t>(version)]);
    for (const char c : rest) {
        const int32_t v = DigitValue(c);
        if (v < 0) return Refuse(CodeProblem::Damaged);
        values += static_cast<char>(v);
        canonical += Digits[static_cast<size_t>(v)];
    }
    const std::string check = canonical.substr(canonical.size() - CheckDigits);
    canonical.resize(canonical.size() - CheckDigits);
    values.resize(values.size() - CheckDigits);
    // A matching check does not prove a well-formed payload, so every read below still tests its
    // own result.
    if (CheckOf(canonical) != check) return Refuse(CodeProblem::Damaged);

    BitReader r(values);
    SharedGame game;
    uint64_t rules = 0;
    // A format 1 payload starts directly with the seed; rules then stays 0, meaning not known.
    if (version >= 2 && !r.Get(RulesIdBits, rules)) return Refuse(CodeProblem::Damaged);
    game.rules = static_cast<uint32_t>(rules);
    uint64_t high = 0;
    uint64_t low = 0;
    int32_t count = 0;
    if (!r.Get(32, high) || !r.Get(32, low) || !r.GetNumber(game.score) || !r.GetNumber(count))
        return Refuse(CodeProblem::Damaged);
    game.log.seed = (high << 32) | low;
    // Every action takes at least 4 bits: a count beyond that is damage, caught before reserving.
    if (static_cast<size_t>(count) > r.BitsLeft() / 4) return Refuse(CodeProblem::Damaged);
    game.log.actions.resize(static_cast<size_t>(count));
    for (GameAction& action : game.log.actions) {
        if (!GetAction(r, action)) return Refuse(CodeProblem::Damaged);
    }
    if (!r.AtPaddedEnd()) return Refuse(CodeProblem::Damaged);
    return {std::move(game), CodeProblem::None};
}

// The result is in the current format whatever came in: a format 1 code returns as format 2 with
// rules 0.
std::optional<std::string> CanonicalGameCode(std::string_view text) {
    const DecodedGame decoded = DecodeGameCode(text);
    if (!decoded.game) return std::nullopt;
    return EncodeGameCode(*decoded.game);
}

}  // namespace Rimefold::Core
