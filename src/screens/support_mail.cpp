#include "screens/support_mail.h"

#include <cstdio>

#include "config/game_config.h"
#include "engine/application.h"
#include "platform/log.h"
#include "screens/app_info.h"

namespace Rimefold {
namespace {

// Form-style escaping (letters, digits and "-_.*" stay, every other byte of
// the UTF-8 text becomes %XX), with a space written as %20 rather than "+",
// which some mail apps would show literally.
std::string EscapeSubject(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                           byte == '-' || byte == '_' || byte == '.' || byte == '*';
        if (plain) {
            out += c;
            continue;
        }
        char hex[4];
        std::snprintf(hex, sizeof hex, "%%%02X", byte);
        out += hex;
    }
    return out;
}

}  // namespace

std::string SupportMail::Url(std::string_view topic) {
    std::string subject = AppInfo::ProductName() + " " + AppInfo::Version() + " support";
    if (!topic.empty()) subject += " - " + std::string(topic);
    return "mailto:" + GameConfig::I().supportEmail + "?subject=" + EscapeSubject(subject);
}

void SupportMail::Open(std::string_view topic) {
    const std::string url = Url(topic);
    if (!Application::OpenUrl(url)) Log::Warning("[UI] Could not open the support mail: " + url);
}

}  // namespace Rimefold
