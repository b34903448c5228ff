/*
 * Turns a type key into a readable name with the C++ ABI demangler, keeping the raw name when
 * demangling fails.
 */
#include "platform/di/TypeId.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace di {

std::string TypeName(TypeKey type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    if (status != 0 || !demangled) return type.name();
    return demangled.get();
}

} // namespace di
