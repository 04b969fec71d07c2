// SupportMail: a mail to the support address of the configuration, with a
// subject naming the product, its version and an optional topic.
#pragma once

#include <string>
#include <string_view>

namespace Rimefold {

class SupportMail {
public:
    // "mailto:<supportEmail>?subject=<product> <version> support[ - <topic>]",
    // the subject form-escaped with spaces written as %20.
    static std::string Url(std::string_view topic);
    // Opens Url(topic) with the platform's URL opener; a refusal is logged.
    static void Open(std::string_view topic);
};

}  // namespace Rimefold
