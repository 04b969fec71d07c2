// The device's language, shared by every culture implementation.
#include "platform/culture.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace Rimefold {
namespace {

// "pt_BR.UTF-8" or "pt-BR" gives "pt"; anything that is not a language code gives "".
std::string LanguageOfTag(std::string_view tag) {
    const size_t end = tag.find_first_of("-_.@");
    std::string code(tag.substr(0, end));
    std::transform(code.begin(), code.end(), code.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    const bool letters = std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    if (!letters || code.size() < 2 || code.size() > 3) return "";
    return code;
}

std::string LanguageFromEnvironment() {
    if (const char* list = std::getenv("LANGUAGE")) {
        std::string_view rest = list;
        while (!rest.empty()) {
            const size_t colon = rest.find(':');
            if (std::string code = LanguageOfTag(rest.substr(0, colon)); !code.empty()) return code;
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') continue;
        // The first variable that is set decides, as in the C library; "C" means no language.
        return LanguageOfTag(value);
    }
    return "";
}

std::vector<std::string>& PreferredLanguages() {
    static std::vector<std::string> tags;
    return tags;
}

}  // namespace

void Culture::SetPreferredLanguages(std::vector<std::string> tags) { PreferredLanguages() = std::move(tags); }

std::string Culture::SystemLanguage() {
    for (const std::string& tag : PreferredLanguages()) {
        if (std::string code = LanguageOfTag(tag); !code.empty()) return code;
    }
    return LanguageFromEnvironment();
}

}  // namespace Rimefold
