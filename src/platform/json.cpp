#include "platform/json.h"

#include <cstdlib>

#include "platform/float_text.h"

namespace Rimefold::Json {

std::optional<Value> Parse(std::string_view text, std::string* error) {
    try {
        return Value::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        if (error != nullptr) *error = e.what();
        return std::nullopt;
    }
}

std::optional<Value> ParseObject(std::string_view text, std::string_view notAnObject, std::string* error) {
    std::optional<Value> parsed = Parse(text, error);
    if (parsed && !parsed->is_object()) {
        if (error != nullptr) *error = notAnObject;
        return std::nullopt;
    }
    return parsed;
}

std::string Write(const Value& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

double FromFloat(float value) {
    if (!std::isfinite(value)) return 0.0;
    return std::strtod(ShortestScientific(value).c_str(), nullptr);
}

}  // namespace Rimefold::Json
