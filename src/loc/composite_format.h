// CompositeFormat: fills "{0}", "{1}" ... in a pattern with arguments.
//
// An item is "{index[,alignment][:format]}"; "{{" and "}}" are literal braces. Numbers are
// plain digits (no grouping: callers that want grouping pass the text of Loc::Number);
// a number's format may be zero padding ("00", "000") or "D"/"Dn"; a text ignores its format.
// A positive alignment pads on the left, a negative one on the right.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "loc/format_arg.h"

namespace Rimefold {

// Nothing when the pattern does not fit the arguments: an index beyond them, an unbalanced
// brace, or a format that a number cannot take.
std::optional<std::string> CompositeFormat(std::string_view pattern, std::span<const FormatArg> args);

}  // namespace Rimefold
