#include "platform/prefs_store.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/json.h"
#include "platform/log.h"

namespace Rimefold {

PrefsStore::PrefsStore(std::filesystem::path folder) : path_(std::move(folder) / FileName) { ReadFile(); }

bool PrefsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::string PrefsStore::GetString(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? std::string() : it->second;
}

void PrefsStore::SetString(std::string_view key, std::string value) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
}

void PrefsStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

bool PrefsStore::Flush() {
    Json::Value object = Json::Value::object();
    for (const auto& [key, value] : values_) object[key] = value;
    std::string error;
    if (WriteFileAtomically(path_, Json::Write(object), &error)) return true;
    Log::Warning("[Prefs] Could not save the preferences: " + error);
    return false;
}

void PrefsStore::ReadFile() {
    std::error_code code;
    if (!std::filesystem::exists(path_, code)) return;

    std::ifstream file(path_, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file) {
        SetAside("it cannot be read");
        return;
    }
    std::string error;
    const std::optional<Json::Value> parsed = Json::Parse(text.str(), &error);
    if (!parsed || !parsed->is_object()) {
        SetAside(parsed ? "it is not a table of keys" : error);
        return;
    }
    for (const auto& [key, value] : parsed->items()) {
        if (!value.is_string()) {
            values_.clear();
            SetAside("the value of \"" + key + "\" is not text");
            return;
        }
        values_.emplace(key, value.get<std::string>());
    }
}

void PrefsStore::SetAside(std::string_view reason) {
    std::error_code code;
    for (int n = 1;; ++n) {
        std::filesystem::path aside = path_;
        aside += ".unreadable-" + std::to_string(n);
        if (std::filesystem::exists(aside, code)) continue;
        std::filesystem::rename(path_, aside, code);
        if (code) {
            Log::Warning("[Prefs] " + path_.string() + " is unreadable (" + std::string(reason) +
                         ") and could not be set aside: " + code.message() + "; starting empty");
        } else {
            Log::Warning("[Prefs] " + path_.string() + " is unreadable (" + std::string(reason) + "); kept as " +
                         aside.string() + ", starting empty");
        }
        return;
    }
}

}  // namespace Rimefold
