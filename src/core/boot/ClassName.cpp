#include "core/boot/ClassName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Orchardy::Scripts::Core {

std::string ClassName::Of(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Template arguments may hold "::" themselves; only the outer name counts.
    const size_t templateStart = name.find('<');
    const size_t lastScope = name.rfind("::", templateStart);
    if (lastScope != std::string::npos) name.erase(0, lastScope + 2);
    return name;
}

} // namespace Orchardy::Scripts::Core
