// ReadCsv: splits a CSV text into rows of fields, one character at a time.
//
// Outside quotes a comma ends a field, a line feed ends the field and the row, a carriage
// return is dropped and a double quote switches quoting on (the field's earlier characters
// stay). Inside quotes everything is kept, "" gives one quote and a single quote switches
// quoting off. A final line feed adds no row; an empty line gives a row with one empty field.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Rimefold {

struct CsvText {
    std::vector<std::vector<std::string>> rows;
    // The text ended inside quotes: everything after the opening quote went into one field.
    bool unclosedQuote = false;
};

CsvText ReadCsv(std::string_view text);

}  // namespace Rimefold
