/*
 * Reduces a compiler-mangled type name to its last component, or works on the raw text when
 * demangling fails.
 */
#include "ui/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Rimefold {

std::string UnqualifiedTypeName(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates with malloc, so the buffer needs free.
    const std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                                &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace Rimefold
