/*
 * Returns the build's name and version from two preprocessor macros.
 */
#include "screens/app_info.h"

namespace Rimefold {

std::string AppInfo::ProductName() { return RIMEFOLD_PRODUCT_NAME; }

std::string AppInfo::Version() { return RIMEFOLD_VERSION; }

}  // namespace Rimefold
