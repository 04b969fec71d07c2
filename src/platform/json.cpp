/*
 * Wraps the nlohmann parser and writer so that malformed text gives an empty optional, not an
 * exception, and collects problems noted while values are read. Problems objects form a stack for
 * each thread, linked through outer_; Note, Enter and Leave act on the innermost one and do
 * nothing when there is none.
 */
#include "platform/json.h"

#include <cstdlib>

#include "platform/float_text.h"

namespace Rimefold::Json {
namespace {

thread_local Problems* listening = nullptr;

}  // namespace

Problems::Problems() : outer_(listening) { listening = this; }

// Restores the enclosing listener, so nested objects must be destroyed in reverse order of
// creation.
Problems::~Problems() { listening = outer_; }

void Problems::Note(std::string_view key, std::string_view problem) {
    if (listening == nullptr) return;
    std::string line;
    // After Enter("a") and Enter("b"), noting key "c" gives a line starting "a.b.c ".
    for (const std::string& segment : listening->path_) line += segment + ".";
    line += key.empty() ? std::string("a value") : std::string(key);
    line += " ";
    line += problem;
    listening->lines_.push_back(std::move(line));
}

void Problems::Enter(std::string segment) {
    if (listening != nullptr) listening->path_.push_back(std::move(segment));
}

void Problems::Leave() {
    if (listening != nullptr && !listening->path_.empty()) listening->path_.pop_back();
}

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
    // Indent -1 writes one compact line. Invalid UTF-8 becomes replacement characters, where the
    // default handler would throw.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

double FromFloat(float value) {
    // JSON has no way to write NaN or infinity.
    if (!std::isfinite(value)) return 0.0;
    // Going through the shortest text makes 0.1f the double 0.1; a plain cast would be written as
    // 0.10000000149011612.
    return std::strtod(ShortestScientific(value).c_str(), nullptr);
}

}  // namespace Rimefold::Json
