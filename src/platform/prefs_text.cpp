#include "platform/prefs_text.h"

#include <optional>
#include <set>

#include "platform/json.h"

namespace Rimefold {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

size_t SkipSpace(std::string_view text, size_t at) {
    while (at < text.size() && IsSpace(text[at])) ++at;
    return at;
}

// The JSON string that starts at text[at] (a quote), moving at past it. A string
// that JSON refuses only for its bytes (a flipped bit made a control character or
// broke UTF-8) but holds no escape is given as it lies, with exact false: its owner
// may still prove and mend it (a signed save).
std::optional<std::string> StringAt(std::string_view text, size_t& at, bool* exact = nullptr) {
    if (at >= text.size() || text[at] != '"') return std::nullopt;
    size_t end = at + 1;
    while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
    if (end >= text.size()) return std::nullopt;
    const std::optional<Json::Value> parsed = Json::Parse(text.substr(at, end + 1 - at));
    if (!parsed || !parsed->is_string()) {
        const std::string_view inside = text.substr(at + 1, end - at - 1);
        if (exact == nullptr || inside.find('\\') != std::string_view::npos) return std::nullopt;
        *exact = false;
        at = end + 1;
        return std::string(inside);
    }
    at = end + 1;
    return parsed->get<std::string>();
}

// One member at text[at]: "key":"value" followed by "," or "}" (or the end), so
// a value cut short by a stray quote is not taken for the whole value.
bool MemberAt(std::string_view text, size_t& at, PrefsText& read) {
    size_t p = at;
    std::optional<std::string> key = StringAt(text, p);
    if (!key) return false;
    p = SkipSpace(text, p);
    if (p >= text.size() || text[p] != ':') return false;
    p = SkipSpace(text, p + 1);
    bool exact = true;
    std::optional<std::string> value = StringAt(text, p, &exact);
    if (!value) return false;
    p = SkipSpace(text, p);
    if (p < text.size() && text[p] != ',' && text[p] != '}') return false;
    if (!exact) ++read.damagedMembers;
    const auto [existing, added] = read.values.try_emplace(*key, *value);
    if (!added) read.repeated.emplace_back(std::move(*key), std::move(*value));
    at = p;
    return true;
}

// Member by member; after a damaged stretch every following quote is tried as the
// start of a member, so the members after the damage are found again.
PrefsText Salvage(std::string_view text) {
    PrefsText result;
    result.damaged = true;
    bool inDamage = false;
    size_t at = text.find('"');
    while (at != std::string_view::npos) {
        if (MemberAt(text, at, result)) {
            inDamage = false;
        } else {
            if (!inDamage) ++result.damagedMembers;
            inDamage = true;
            ++at;
        }
        at = text.find('"', at);
    }
    return result;
}

// The text as one JSON object, or nothing when it is not one or holds one of its own
// keys twice (the parser would silently keep only one of them).
std::optional<Json::Value> ObjectWithoutRepeats(std::string_view text) {
    std::set<std::string, std::less<>> keys;
    bool repeats = false;
    const Json::Value::parser_callback_t noteKey = [&](int depth, nlohmann::json::parse_event_t event,
                                                       Json::Value& parsed) {
        if (event == nlohmann::json::parse_event_t::key && depth == 1 && parsed.is_string()) {
            repeats = repeats || !keys.insert(parsed.get<std::string>()).second;
        }
        return true;
    };
    try {
        Json::Value parsed = Json::Value::parse(text.begin(), text.end(), noteKey);
        if (repeats || !parsed.is_object()) return std::nullopt;
        return parsed;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

}  // namespace

std::string WritePrefsText(const PrefsValues& values) {
    Json::Value object = Json::Value::object();
    for (const auto& [key, value] : values) object[key] = value;
    return Json::Write(object);
}

PrefsText ReadPrefsText(std::string_view text) {
    const std::optional<Json::Value> parsed = ObjectWithoutRepeats(text);
    if (!parsed) return Salvage(text);
    PrefsText result;
    for (const auto& [key, value] : parsed->items()) {
        if (value.is_string()) {
            result.values.emplace(key, value.get<std::string>());
        } else {
            ++result.damagedMembers;
        }
    }
    return result;
}

}  // namespace Rimefold
