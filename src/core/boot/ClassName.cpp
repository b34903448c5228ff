/*
 * Demangles a type's runtime name and strips its namespaces and enclosing classes, keeping
 * template arguments.
 */
#include "core/boot/ClassName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Orchardy::Scripts::Core {

namespace {

std::string UnqualifiedName(const char* mangled) {
    int status = 0;
    // The demangler allocates with malloc, so the result must be released with free; on failure
    // the mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Template arguments may hold "::" themselves; only the outer name counts.
    const size_t templateStart = name.find('<');
    // "A::Box<B::C>" becomes "Box<B::C>"; without a "<" the search covers the whole name.
    const size_t lastScope = name.rfind("::", templateStart);
    if (lastScope != std::string::npos) name.erase(0, lastScope + 2);
    return name;
}

} // namespace

std::string ClassName::Of(const std::type_info& type) { return UnqualifiedName(type.name()); }

std::string ClassName::Of(std::type_index type) { return UnqualifiedName(type.name()); }

} // namespace Orchardy::Scripts::Core
