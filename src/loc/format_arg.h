// FormatArg: one argument of a composite format ("{0}", "{1:00}"): a whole number, a count
// shown with the culture's digit grouping, or a text.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace Rimefold {

// A count that reads grouped ("1,234" in en-US) wherever the pattern shows it, and that
// chooses a plural form as a number does.
struct Grouped {
    int64_t value = 0;
};

class FormatArg {
public:
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    FormatArg(T value) : value_(static_cast<int64_t>(value)) {}
        FormatArg(Grouped count) : value_(count) {}
        // Holds a view: the text must outlive the format call (temporaries in the call's own
        // expression do).
        FormatArg(std::string_view text) : value_(text) {}
        FormatArg(const char* text) : value_(std::string_view(text)) {}
        FormatArg(const std::string& text) : value_(std::string_view(text)) {}

        // True for plain and grouped numbers alike.
        bool IsNumber() const { return !std::holds_alternative<std::string_view>(value_); }
        bool IsGrouped() const { return std::holds_alternative<Grouped>(value_); }
        int64_t Number() const { return IsGrouped() ? std::get<Grouped>(value_).value : std::get<int64_t>(value_); }
        std::string_view Text() const { return std::get<std::string_view>(value_); }

    private:
        std::variant<int64_t, Grouped, std::string_view> value_;
};

}  // namespace Rimefold
