// CompositeFormat: fills "{0}", "{1}" ... in a pattern with arguments.
//
// An item is "{index[,alignment][:format]}"; "{{" and "}}" are literal braces. Numbers are
// plain digits (no grouping: callers that want grouping pass the text of Loc::Number);
// a number's format may be zero padding ("00", "000") or "D"/"Dn"; a Grouped count is grouped
// by the culture; texts and Grouped counts ignore their format.
// A positive alignment pads on the left, a negative one on the right.
//
// A plural item "{index, plural, one {# move} other {# moves}}" shows the form that the
// culture's plural rules choose for its number: an exact "=N" form first, then the form of
// the number's category ("zero", "one", "two", "few", "many"), else "other", which every
// plural item must have. "#" in a form is the number grouped by the culture; a form may
// hold items of its own (no "{{" there: a brace always opens an item or closes the form).
// A text argument takes the "other" form, with the text for "#".
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "loc/format_arg.h"

namespace Rimefold {

class Culture;

// Nothing when the pattern does not fit the arguments: an index beyond them, an unbalanced
// brace, a format that a number cannot take, or a plural item without "other" or with an
// unknown category.
std::optional<std::string> CompositeFormat(std::string_view pattern, std::span<const FormatArg> args,
                                           const Culture& culture);

// The same with the neutral culture, whose every count is "other".
std::optional<std::string> CompositeFormat(std::string_view pattern, std::span<const FormatArg> args);

}  // namespace Rimefold
