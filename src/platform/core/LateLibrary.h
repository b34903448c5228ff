#pragma once
#include <mutex>
#include <string>

namespace platform {

// A shared library the game opens the first time it needs it instead of at its
// start. A library linked to the executable is mapped, relocated and
// initialised with the whole tree of libraries it depends on before the first
// frame, whether or not the run ever calls it: a headless run never opens a
// sound device and a run that stays offline never sends a request, yet the
// sound and network stacks cost the start and the resident set dozens of
// libraries. Opened once and kept open for the rest of the process (what was
// made through it may be released by it until the end).
class LateLibrary {
public:
    // `soname`: the name the dynamic loader looks up, "libfoo.so.1".
    explicit LateLibrary(std::string soname);
    LateLibrary(const LateLibrary&) = delete;
    LateLibrary& operator=(const LateLibrary&) = delete;

    // Opens the library on the first call; false (and why in error()) when it
    // cannot be opened. Safe to call from any thread.
    bool Open();
    // The function of that name; nullptr, with the name in error(), when the
    // library is not open or does not have it.
    void* Find(const char* name);
    // Points `function` at the library's function of that name; false when missing.
    template <class Function>
    bool Bind(Function*& function, const char* name) {
        function = reinterpret_cast<Function*>(Find(name));
        return function != nullptr;
    }

    const std::string& soname() const { return soname_; }
    const std::string& error() const { return error_; }
    bool isOpen() const { return handle_ != nullptr; }

private:
    std::string soname_;
    std::once_flag once_;
    void* handle_ = nullptr;
    std::string error_;
};

} // namespace platform
