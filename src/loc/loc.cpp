#include "loc/loc.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <utility>

#include "loc/composite_format.h"
#include "loc/csv.h"
#include "platform/log.h"
#include "platform/resource_folder.h"

namespace Rimefold {
namespace {

// Room reserved up front to avoid rehashing while the table fills; a larger table still grows.
constexpr size_t TableRoom = 512;

// Together with std::equal_to<>, is_transparent lets find take a string_view without building a
// std::string for each lookup.
struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

using Table = std::unordered_map<std::string, std::vector<std::string>, KeyHash, std::equal_to<>>;

// Rules the lookups rely on: codes is never empty, current is an index into it, and each row in
// table holds exactly as many texts as there are codes.
struct State {
    TableSource source;
    // Absent until the first load; its presence marks the table as loaded.
    std::optional<Table> table;
    std::vector<std::string> codes{"en"};
    size_t current = 0;
    // Built again on next use when empty.
    std::optional<Rimefold::Culture> culture;
};

// Built at the first call, so code that runs during static initialisation can already use it.
State& S() {
    static State state;
    return state;
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos; }

std::string Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string_view::npos) return "";
    const size_t last = text.find_last_not_of(" \t\r\n\v\f");
    return std::string(text.substr(first, last - first + 1));
}

// A cell's "\n" (backslash, letter n) is a line break.
std::string WithLineBreaks(std::string_view cell) {
    std::string out;
    out.reserve(cell.size());
    for (size_t i = 0; i < cell.size(); ++i) {
        // A backslash before any other character stays as it is. There is no escape for a literal
        // backslash followed by n: even after a second backslash the pair becomes a line break.
        if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += cell[i];
        }
    }
    return out;
}

// Needs at least one row in csv and a table already made; Load sees to both.
void FillTable(const CsvText& csv) {
    State& s = S();
    const std::vector<std::string>& header = csv.rows.front();
    std::vector<std::string> codes;
    // Header cell 0 names the key column, so language i sits in CSV column i + 1: for "key,en,nl"
    // the codes are en and nl, and nl is language 1.
    for (size_t i = 1; i < header.size(); ++i) codes.push_back(Trimmed(header[i]));
    // Leaves before codes is replaced, since an empty list would break Language and NextLanguage,
    // which index into it.
    if (codes.empty()) {
        Log::Error("[Loc] Resources/Localization/strings.csv names no language in its header; showing keys");
        return;
    }
    s.codes = std::move(codes);
    s.current = 0;
    std::string missing;
    for (const std::string_view code : Loc::GameLanguages) {
        if (std::find(s.codes.begin(), s.codes.end(), code) != s.codes.end()) continue;
        missing += (missing.empty() ? "" : ", ") + std::string(code);
    }
    if (!missing.empty()) {
        Log::Warning("[Loc] Resources/Localization/strings.csv has no column for " + missing + "; their players read " +
                     s.codes.front());
    }

    for (size_t r = 1; r < csv.rows.size(); ++r) {
        const std::vector<std::string>& row = csv.rows[r];
        // The '#' test sees the untrimmed cell, so a comment row must have '#' as its very first
        // character.
        if (row.empty() || IsBlank(row[0]) || row[0].starts_with('#')) continue;
        // Sized by the header and not by the row: a short row leaves empty texts, for which Get
        // uses the first column, and surplus cells are ignored.
        std::vector<std::string> texts(s.codes.size());
        for (size_t i = 0; i < texts.size() && i + 1 < row.size(); ++i) texts[i] = WithLineBreaks(row[i + 1]);
        // When a key occurs twice, the later row wins.
        s.table->insert_or_assign(Trimmed(row[0]), std::move(texts));
    }
    if (s.table->empty()) Log::Error("[Loc] Resources/Localization/strings.csv holds no texts; showing keys");
}

}  // namespace

void Loc::SetTableSource(TableSource source) {
    State& s = S();
    s.source = std::move(source);
    s.table.reset();
    s.codes = {"en"};
    s.current = 0;
    s.culture.reset();
}

void Loc::Load() {
    State& s = S();
    if (s.table) return;
    // Made before reading, so a failed load is not retried in this run.
    s.table.emplace();
    s.table->reserve(TableRoom);

    // The default is resolved here and not stored, so the resource folder is asked for when the
    // table is loaded.
    const TableSource source = s.source ? s.source : TableFromResources(ResourceFolder::Get());
    const std::optional<std::string> text = source();
    if (!text) {
        Log::Error("[Loc] Resources/Localization/strings.csv is missing");
        return;
    }
    const CsvText csv = ReadCsv(*text);
    if (csv.unclosedQuote) {
        Log::Warning("[Loc] Resources/Localization/strings.csv ends inside a quoted cell; rows after it are lost");
    }
    if (csv.rows.empty()) {
        Log::Error("[Loc] Resources/Localization/strings.csv is empty; showing keys");
        // At this point the table exists but is empty, so Get answers with keys and codes keeps
        // its earlier value.
        return;
    }
    FillTable(csv);
}

const std::string& Loc::Language() { return S().codes[S().current]; }

const std::vector<std::string>& Loc::Codes() { return S().codes; }

void Loc::SetLanguage(std::string_view code, bool notify) {
    Load();
    State& s = S();
    const auto found = std::find(s.codes.begin(), s.codes.end(), code);
    // An empty code selects the first column without a warning.
    if (found == s.codes.end() && !code.empty()) {
        Log::Warning("[Loc] No texts in \"" + std::string(code) + "\"; showing \"" + s.codes.front() + "\"");
    }
    s.current = found == s.codes.end() ? 0 : static_cast<size_t>(found - s.codes.begin());
    // Dropped before Changed is raised, so a listener that formats numbers or upper-cases text
    // gets the new language's culture.
    s.culture.reset();
    if (notify) Changed.Raise();
}

std::string Loc::NextLanguage() {
    Load();
    const State& s = S();
    // Wraps by remainder: with ten codes, column 9 leads to (9 + 1) % 10 = 0. With a single code
    // the language stays the same, yet Changed is still raised.
    const std::string next = s.codes[(s.current + 1) % s.codes.size()];
    SetLanguage(next, true);
    return Language();
}

std::string Loc::FromSystemLanguage() {
    const std::string system = Rimefold::Culture::SystemLanguage();
    // Older Android and Java report Indonesian as "in".
    if (system == "in") return "id";
    for (const char* code : {"nl", "fr", "de", "id", "it", "pt", "ru", "es", "tr"}) {
        if (system == code) return code;
    }
    return "en";
}

std::string Loc::Get(std::string_view key) {
    Load();
    if (key.empty()) return "";
    const State& s = S();
    const auto found = s.table->find(key);
    if (found == s.table->end()) return std::string(key);
    const std::vector<std::string>& texts = found->second;
    // Safe to index because FillTable gives each row one text per code. If the first column is
    // empty too, the result is an empty string.
    return texts[s.current].empty() ? texts[0] : texts[s.current];
}

std::string Loc::FormatWith(std::string_view key, std::span<const FormatArg> args) {
    std::string text = Get(key);
    if (std::optional<std::string> formatted = CompositeFormat(text, args, Culture())) return std::move(*formatted);
    // A translation that does not fit its arguments reads as the first column does.
    const State& s = S();
    const auto found = s.table->find(key);
    if (found != s.table->end() && s.current != 0) {
        if (std::optional<std::string> first = CompositeFormat(found->second[0], args, Culture())) {
            return std::move(*first);
        }
    }
    return text;
}

// The reference points into the shared state, so do not keep it across SetLanguage or
// SetTableSource, which both destroy the culture.
const Rimefold::Culture& Loc::Culture() {
    State& s = S();
    if (!s.culture) s.culture = MakeCulture(Language());
    return *s.culture;
}

std::vector<std::vector<std::string>> Loc::ParseCsv(std::string_view text) { return ReadCsv(text).rows; }

}  // namespace Rimefold
