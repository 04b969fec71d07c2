// TypeName<T>(): the unqualified name of a type ("HomeScreen"), for log lines.
#pragma once

#include <string>
#include <typeinfo>

namespace Rimefold {

// The demangled name of a std::type_info name with its namespaces removed.
std::string UnqualifiedTypeName(const char* mangled);

template <typename T>
std::string TypeName() {
    return UnqualifiedTypeName(typeid(T).name());
}

}  // namespace Rimefold
