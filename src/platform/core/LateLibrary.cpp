#include "platform/core/LateLibrary.h"

#include <dlfcn.h>

#include <utility>

namespace platform {

LateLibrary::LateLibrary(std::string soname) : soname_(std::move(soname)) {}

bool LateLibrary::Open() {
    std::call_once(once_, [this] {
        // Local: the game reaches the library only through what it binds, so
        // its symbols stay out of the lookups of everything loaded after it.
        handle_ = ::dlopen(soname_.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_) {
            const char* why = ::dlerror();
            error_ = "cannot open " + soname_ + ": " + (why ? why : "unknown error");
        }
    });
    return handle_ != nullptr;
}

void* LateLibrary::Find(const char* name) {
    if (!Open()) return nullptr;
    ::dlerror();
    void* found = ::dlsym(handle_, name);
    if (!found) error_ = soname_ + " has no function " + name;
    return found;
}

} // namespace platform
