// Loc: the string table of every text the player reads, the chosen language, placeholders
// and number formats.
//
// The table is one CSV text (Localization/strings): a header row "key,en,nl,..." naming the
// language columns, then one row per key. It loads on first use, once per run; a missing
// table logs one error and every lookup answers with its key, so the game runs on.
// Static and main-thread only. Listen to Changed where a visible screen must redraw.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "loc/format_arg.h"
#include "loc/table_source.h"
#include "platform/culture.h"
#include "platform/event.h"

namespace Rimefold {

class Loc {
public:
    // Raised after a language change made with notify = true.
    static inline Event<> Changed;

    // Where the table comes from (default: TableFromResources(ResourceFolder::Get())). Drops
    // a loaded table, so the next lookup reads the new source, and returns to the first
    // language; raises nothing. Call it before the first lookup (the app) or per test.
    static void SetTableSource(TableSource source);

    // Loads the table once; every operation that reads the table calls it first.
    static void Load();

    // The code of the chosen language ("en" before the table is loaded). Both references stay
    // valid until the table source changes.
    static const std::string& Language();
    // The language codes of the table's header, in column order.
    static const std::vector<std::string>& Codes();

    // The ten languages the game ships in; a table without one of them is reported.
    static constexpr std::array<std::string_view, 10> GameLanguages = {"en", "nl", "fr", "de", "id",
                                                                       "it", "pt", "ru", "es", "tr"};

    // Chooses the language with this code, or the first column (with a warning) when the
    // table lacks it.
    // Raises Changed only when notify is true.
    static void SetLanguage(std::string_view code, bool notify);
    // Moves to the next column (wrapping to the first), raises Changed, returns the new code.
    static std::string NextLanguage();
    // The device's system language as one of the game's codes: "nl", "fr", "de", "id", "it",
    // "pt", "ru", "es", "tr", or "en" for any other. Does not look at the table.
    static std::string FromSystemLanguage();

    // The text of key in the chosen language; the first column's text when that cell is
    // empty; the key itself when the table lacks it; "" for an empty key.
    static std::string Get(std::string_view key);

    // Get(key) with {0}, {1}, ... filled in order and plural forms chosen by the language's
    // rules (see CompositeFormat); the first column's text when the translation does not fit
    // the arguments, the unformatted text when neither does. Pass grouped numbers as Number's
    // text, and counts that choose a plural form as numbers ("#" groups them).
    template <typename... Args>
    static std::string Format(std::string_view key, const Args&... args) {
        const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
        return FormatWith(key, list);
    }
    static std::string FormatWith(std::string_view key, std::span<const FormatArg> args);

    // The formatting culture of the chosen language, built once per language change.
    static const Rimefold::Culture& Culture();
    // "de" gives de-DE, "pt" pt-BR, ... and any unknown code en-US.
    static Rimefold::Culture MakeCulture(std::string_view language);

    // n with the culture's digit grouping and no decimals: 1,234,567 in en-US.
    static std::string Number(int64_t n);
    // Compact amounts: Number(n) below 10000; then "12.3K", "100K" up to 999499; then "1M",
    // "1.5M". Decimals follow the culture ("12,3K" in de-DE).
    static std::string Short(int64_t n);

    // The rows of a CSV text, each a list of fields: quotes may hold commas, line feeds and
    // doubled quotes; carriage returns outside quotes are dropped; a final line feed adds
    // no row; an empty line gives a row with one empty field.
    static std::vector<std::vector<std::string>> ParseCsv(std::string_view text);
};

}  // namespace Rimefold
