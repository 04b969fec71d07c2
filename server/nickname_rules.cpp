/*
 * Turns the text a client sends into the nickname to be stored, or refuses it. Accept decodes the
 * UTF-8, brings it to NFC, then walks it once by code point, building the name and checking
 * characters, separators and length on the way. Last it strips the result down to folded letters,
 * digits and marks and looks for each listed word in it. The list goes through the same stripping
 * when the object is built.
 */
#include "server/nickname_rules.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <fstream>
#include <sstream>

namespace Rimefold::Board {
namespace {

constexpr size_t MaxBytes = 256;  // far beyond MaxLength characters of any script

bool IsSeparator(UChar32 c) { return c == ' ' || c == '-' || c == '_' || c == '.'; }

// Nd holds decimal digits only, so a superscript two or a Roman numeral character is refused.
bool IsLetterOrDigit(UChar32 c) { return (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_ND_MASK)) != 0; }

bool IsMark(UChar32 c) { return (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0; }

// Strictly valid UTF-8, or nothing.
std::optional<icu::UnicodeString> FromUtf8(std::string_view utf8) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    // The first pass only measures: with no buffer, an overflow status is the normal answer, and
    // any other failure refuses the text.
    u_strFromUTF8(nullptr, 0, &length, utf8.data(), static_cast<int32_t>(utf8.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
    icu::UnicodeString text;
    status = U_ZERO_ERROR;
    UChar* buffer = text.getBuffer(length);
    u_strFromUTF8(buffer, length, &length, utf8.data(), static_cast<int32_t>(utf8.size()), &status);
    text.releaseBuffer(U_SUCCESS(status) ? length : 0);
    if (U_FAILURE(status)) return std::nullopt;
    return text;
}

// Case-folded letters, digits and marks only: what a word hidden behind dots or capitals reads as.
std::u16string Compact(const icu::UnicodeString& text) {
    icu::UnicodeString folded(text);
    folded.foldCase();
    std::u16string compact;
    for (int32_t i = 0; i < folded.length();) {
        const UChar32 c = folded.char32At(i);
        if (IsLetterOrDigit(c) || IsMark(c)) {
            const icu::UnicodeString one(c);
            compact.append(one.getBuffer(), static_cast<size_t>(one.length()));
        }
        i += U16_LENGTH(c);
    }
    return compact;
}

}  // namespace

NicknameRules::NicknameRules(std::string_view words) {
    std::istringstream lines{std::string(words)};
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line.front() == '#') continue;
        const std::optional<icu::UnicodeString> word = FromUtf8(line);
        if (!word) continue;
        std::u16string compact = Compact(*word);
        // An empty word would be found in every name and refuse them all, so a line of punctuation
        // alone is dropped.
        if (!compact.empty()) words_.push_back(std::move(compact));
    }
}

std::optional<NicknameRules> NicknameRules::FromFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return NicknameRules(text.str());
}

std::optional<std::string> NicknameRules::Accept(std::string_view utf8) const {
    if (utf8.size() > MaxBytes) return std::nullopt;
    const std::optional<icu::UnicodeString> raw = FromUtf8(utf8);
    if (!raw) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return std::nullopt;
    const icu::UnicodeString normal = nfc->normalize(*raw, status);
    if (U_FAILURE(status)) return std::nullopt;

    icu::UnicodeString name;
    int32_t length = 0;
    UChar32 last = ' ';  // what came before: a separator at the start is refused
    bool pendingSpace = false;
    for (int32_t i = 0; i < normal.length();) {
        const UChar32 c = normal.char32At(i);
        i += U16_LENGTH(c);
        if (u_isUWhiteSpace(c)) {
            // A space is only noted here and written when a character follows, so "  Ann   Lee "
            // becomes "Ann Lee" and no trailing space is left.
            pendingSpace = length > 0;
            continue;
        }
        if (pendingSpace) {
            if (IsSeparator(last)) return std::nullopt;
            name.append(static_cast<UChar32>(' '));
            last = ' ';
            // The space counts towards the length but is not checked here: after 16 characters it
            // makes 17, and the character after it is then refused.
            ++length;
            pendingSpace = false;
        }
        if (IsSeparator(c) || IsMark(c)) {
            // Neither starts a name or follows a separator: a mark needs its letter.
            if (length == 0 || IsSeparator(last)) return std::nullopt;
        } else if (!IsLetterOrDigit(c)) {
            return std::nullopt;  // controls, invisible format characters, symbols, emoji
        }
        name.append(c);
        last = c;
        if (++length > MaxLength) return std::nullopt;
    }
    if (length == 0 || IsSeparator(last)) return std::nullopt;
    const std::u16string compact = Compact(name);
    for (const std::u16string& word : words_) {
        // The match is anywhere in the name, across separators too: a listed "ham" refuses both
        // "H.a-m" and "Graham".
        if (compact.find(word) != std::u16string::npos) return std::nullopt;
    }
    std::string out;
    name.toUTF8String(out);
    return out;
}

}  // namespace Rimefold::Board
