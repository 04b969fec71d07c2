// JSON for plain records, on nlohmann/json's ordered_json: keys are written in
// the order they are set (declaration order), compact, and read tolerantly.
//
// Include this only from .cpp files: the library header is large, and serializers
// offer plain string functions in their own headers.
//
// Tolerant reading: keys may come in any order, unknown keys are ignored, and a
// key that is missing or holds a value of the wrong type leaves the field as it
// was (its default). Numbers out of a field's range are clamped to it. While a
// Problems object lives, each wrong type and clamped number is noted with its path.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace Rimefold::Json {

using Value = nlohmann::ordered_json;

// Nothing when the text is not JSON; error then holds the parser's message.
std::optional<Value> Parse(std::string_view text, std::string* error = nullptr);

// Like Parse, but the text must hold an object: otherwise error gets notAnObject.
std::optional<Value> ParseObject(std::string_view text, std::string_view notAnObject, std::string* error = nullptr);

// Compact text, no white space between tokens; invalid UTF-8 in strings is replaced.
std::string Write(const Value& value);

// A float as the double with the same shortest decimal form, so 0.55f is written
// "0.55" rather than "0.550000011920929".
double FromFloat(float value);

// What a tolerant reading passed over, for files whose authors want to hear of it
// (the configuration, level packs). Notes are taken while the object lives, on the
// thread that made it; one may nest inside another, and the inner one takes them.
class Problems {
public:
    Problems();
    ~Problems();
    Problems(const Problems&) = delete;
    Problems& operator=(const Problems&) = delete;

    // One line per problem: "turn.price is not a number", "skins[1] is not an object".
    const std::vector<std::string>& Lines() const { return lines_; }

    // Used by the readers below.
    static void Note(std::string_view key, std::string_view problem);
    static void Enter(std::string segment);
    static void Leave();

private:
    Problems* outer_;
    std::vector<std::string> path_;
    std::vector<std::string> lines_;
};

// Keeps a path segment entered for as long as it lives.
class ProblemPath {
public:
    explicit ProblemPath(std::string segment) { Problems::Enter(std::move(segment)); }
    ~ProblemPath() { Problems::Leave(); }
    ProblemPath(const ProblemPath&) = delete;
    ProblemPath& operator=(const ProblemPath&) = delete;
};

// The kind of value a field takes, for problem lines.
template <typename T>
constexpr std::string_view KindOf() {
    if constexpr (std::is_same_v<T, bool>) return "true or false";
    else if constexpr (std::is_arithmetic_v<T>) return "a number";
    else if constexpr (std::is_same_v<T, std::string>) return "text";
    else return "a list";
}

// Sets out from v when v holds a usable value of its kind; false leaves out untouched.
// A number clamped to the field's range is noted (Problems) under key.
template <typename T>
bool Assign(const Value& v, T& out, std::string_view key = {}) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!v.is_boolean()) return false;
        out = v.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        using Limits = std::numeric_limits<T>;
        bool clamped = false;
        if (v.is_number_unsigned()) {
            const uint64_t n = v.get<uint64_t>();
            clamped = n > static_cast<uint64_t>(Limits::max());
            out = clamped ? Limits::max() : static_cast<T>(n);
        } else if (v.is_number_integer()) {
            const int64_t n = v.get<int64_t>();
            if constexpr (std::is_signed_v<T>) {
                clamped = n < Limits::min() || n > Limits::max();
                out = n < Limits::min() ? Limits::min() : n > Limits::max() ? Limits::max() : static_cast<T>(n);
            } else {
                clamped = n < 0 || static_cast<uint64_t>(n) > Limits::max();
                out = n < 0 ? 0 : static_cast<uint64_t>(n) > Limits::max() ? Limits::max() : static_cast<T>(n);
            }
        } else if (v.is_number_float()) {
            const double d = v.get<double>();
            if (!std::isfinite(d)) return false;
            const double truncated = std::trunc(d);
            clamped = truncated <= static_cast<double>(Limits::min()) || truncated >= static_cast<double>(Limits::max());
            if (truncated <= static_cast<double>(Limits::min())) out = Limits::min();
            else if (truncated >= static_cast<double>(Limits::max())) out = Limits::max();
            else out = static_cast<T>(truncated);
        } else {
            return false;
        }
        if (clamped) Problems::Note(key, "is out of range and was clamped");
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!v.is_number()) return false;
        const double d = v.get<double>();
        if (!std::isfinite(d)) return false;
        out = static_cast<T>(d);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!v.is_string()) return false;
        out = v.get<std::string>();
        return true;
    } else {
        static_assert(!sizeof(T), "Json::Assign: use ReadList/ReadArray/ReadObject for this type");
    }
}

// "key[i]", for problem lines.
inline std::string EntryKey(std::string_view key, size_t index) {
    return std::string(key) + "[" + std::to_string(index) + "]";
}

// A list of plain values; entries of the wrong type take T's default.
template <typename T>
bool Assign(const Value& v, std::vector<T>& out, std::string_view key = {}) {
    if (!v.is_array()) return false;
    std::vector<T> list(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        if (!Assign(v[i], list[i], EntryKey(key, i))) Problems::Note(EntryKey(key, i), "is not " + std::string(KindOf<T>()));
    }
    out = std::move(list);
    return true;
}

// A fixed-size array: only an array of exactly N entries is taken.
template <typename T, size_t N>
bool Assign(const Value& v, std::array<T, N>& out, std::string_view key = {}) {
    if (!v.is_array() || v.size() != N) return false;
    std::array<T, N> values{};
    for (size_t i = 0; i < N; ++i) {
        if (!Assign(v[i], values[i], EntryKey(key, i))) Problems::Note(EntryKey(key, i), "is not " + std::string(KindOf<T>()));
    }
    out = values;
    return true;
}

// Reads object[key] into field when present and usable.
template <typename T>
void Read(const Value& object, std::string_view key, T& field) {
    if (!object.is_object()) return;
    const auto it = object.find(key);
    if (it != object.end() && !Assign(*it, field, key)) Problems::Note(key, "is not " + std::string(KindOf<T>()));
}

// Sets object[key] to field; a float is written by its shortest decimal form (FromFloat).
template <typename T>
void Put(Value& object, std::string_view key, const T& field) {
    if constexpr (std::is_same_v<T, float>) {
        object[std::string(key)] = FromFloat(field);
    } else {
        object[std::string(key)] = field;
    }
}

// Visitors for a record's list of (key, field) pairs, so one list serves both
// directions: FieldReader reads each field from object, FieldWriter puts it there.
struct FieldReader {
    const Value& object;
    template <typename T>
    void operator()(std::string_view key, T& field) const { Read(object, key, field); }
};

struct FieldWriter {
    Value& object;
    template <typename T>
    void operator()(std::string_view key, const T& field) const { Put(object, key, field); }
};

// Reads a nested record with reader(const Value&, T&), called only when object[key] is an object.
template <typename T, typename Reader>
void ReadObject(const Value& object, std::string_view key, T& field, Reader reader) {
    if (!object.is_object()) return;
    const auto it = object.find(key);
    if (it == object.end()) return;
    if (!it->is_object()) {
        Problems::Note(key, "is not an object");
        return;
    }
    const ProblemPath path{std::string(key)};
    reader(*it, field);
}

// Reads a list of records; entries that are not objects give default records.
template <typename T, typename Reader>
void ReadObjectList(const Value& object, std::string_view key, std::vector<T>& field, Reader reader) {
    if (!object.is_object()) return;
    const auto it = object.find(key);
    if (it == object.end()) return;
    if (!it->is_array()) {
        Problems::Note(key, "is not a list");
        return;
    }
    std::vector<T> list(it->size());
    for (size_t i = 0; i < it->size(); ++i) {
        if (!(*it)[i].is_object()) {
            Problems::Note(EntryKey(key, i), "is not an object");
            continue;
        }
        const ProblemPath path{EntryKey(key, i)};
        reader((*it)[i], list[i]);
    }
    field = std::move(list);
}

}  // namespace Rimefold::Json
