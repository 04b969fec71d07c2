/*
 * Gathers characters in field, moves field into row at a comma and row into the result at a line
 * feed, while quoted decides which rules the next character meets. No input is rejected: text that
 * ends inside quotes still comes back, with a flag set.
 */
#include "loc/csv.h"

#include <utility>

namespace Rimefold {

CsvText ReadCsv(std::string_view text) {
    CsvText csv;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;

    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                // Looks one character ahead, so a quote at the very end of the text closes the
                // quoting. The cell "a""b" becomes a"b.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        switch (c) {
            case '"':
                quoted = true;
                break;
            case ',':
                row.push_back(std::exchange(field, {}));
                break;
            case '\n':
                row.push_back(std::exchange(field, {}));
                csv.rows.push_back(std::exchange(row, {}));
                break;
            case '\r':
                break;
            default:
                field += c;
        }
    }
    // A last line without a line feed still counts: "a," leaves row holding a and an empty field,
    // which gives two fields.
    if (!field.empty() || !row.empty()) {
        row.push_back(std::move(field));
        csv.rows.push_back(std::move(row));
    }
    csv.unclosedQuote = quoted;
    return csv;
}

}  // namespace Rimefold
