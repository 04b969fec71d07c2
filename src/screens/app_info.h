// AppInfo: the product name and version of this build.
#pragma once

#include <string>

namespace Rimefold {

class AppInfo {
public:
    static std::string ProductName();
    static std::string Version();
};

}  // namespace Rimefold
