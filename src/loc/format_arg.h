// FormatArg: one argument of a composite format ("{0}", "{1:00}"): a whole number or a text.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace Rimefold {

class FormatArg {
public:
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    FormatArg(T value) : value_(static_cast<int64_t>(value)) {}
    // Holds a view: the text must outlive the format call (temporaries in the call's own
    // expression do).
    FormatArg(std::string_view text) : value_(text) {}
    FormatArg(const char* text) : value_(std::string_view(text)) {}
    FormatArg(const std::string& text) : value_(std::string_view(text)) {}

    bool IsNumber() const { return std::holds_alternative<int64_t>(value_); }
    int64_t Number() const { return std::get<int64_t>(value_); }
    std::string_view Text() const { return std::get<std::string_view>(value_); }

private:
    std::variant<int64_t, std::string_view> value_;
};

}  // namespace Rimefold
