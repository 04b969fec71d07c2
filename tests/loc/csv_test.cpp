/*
 * Checks how CSV text is split into rows and fields. A case table compares the complete rows from
 * Loc::ParseCsv, and a separate test covers the flag with which ReadCsv reports a quote left open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loc/csv.h"
#include "loc/loc.h"

namespace Rimefold {
namespace {

using Rows = std::vector<std::vector<std::string>>;

struct CsvCase {
    const char* name;
    std::string text;
    Rows rows;
};

class CsvGrammar : public testing::TestWithParam<CsvCase> {};

TEST_P(CsvGrammar, SplitsRowsAndFields) {
    EXPECT_EQ(Loc::ParseCsv(GetParam().text), GetParam().rows);
}

// A final line feed ends the last row without starting another, while an empty line in between
// gives a row with one empty field. A quote may open in the middle of a field: in ab"c,d"e the
// comma is text and the field reads abc,de. Carriage returns before a line feed are dropped only
// outside quotes.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvGrammar,
    testing::Values(
        CsvCase{"Plain", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        CsvCase{"LastLineWithoutLineFeed", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        CsvCase{"EmptyText", "", {}},
        CsvCase{"EmptyFields", ",\n,,x\n", {{"", ""}, {"", "", "x"}}},
        CsvCase{"EmptyLineInTheMiddle", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
        CsvCase{"CrlfLoadsLikeLf", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        CsvCase{"QuotedCommaAndDoubledQuotes", "k,\"say \"\"hi\"\", friend\"\n", {{"k", "say \"hi\", friend"}}},
        CsvCase{"QuotedCellSpansTwoLines", "k,\"one\ntwo\"\nn,x\n", {{"k", "one\ntwo"}, {"n", "x"}}},
        CsvCase{"CarriageReturnKeptInsideQuotes", "k,\"a\r\nb\"\n", {{"k", "a\r\nb"}}},
        CsvCase{"QuoteInsideFieldKeepsEarlierText", "k,ab\"c,d\"e\n", {{"k", "abc,de"}}},
        CsvCase{"UnclosedQuoteSwallowsTheRest", "k,\"open\nx,y\n", {{"k", "open\nx,y\n"}}},
        CsvCase{"QuotedEmptyLastField", "a,\"\"", {{"a", ""}}},
        CsvCase{"Utf8PassesThrough", "k,Dünya,Привет\n", {{"k", "Dünya", "Привет"}}}),
    [](const testing::TestParamInfo<CsvCase>& info) { return std::string(info.param.name); });

// An open quote still produces rows, with the following lines swallowed into one field, so the
// flag is what tells a caller that the text was broken.
TEST(CsvText, ReportsAnUnclosedQuote) {
    EXPECT_TRUE(ReadCsv("k,\"open\nx,y\n").unclosedQuote);
    EXPECT_FALSE(ReadCsv("k,\"closed\"\nx,y\n").unclosedQuote);
}

}  // namespace
}  // namespace Rimefold
