#include "platform/crash/StackTrace.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::crash {

namespace {

// "binary(_ZN3foo3barEv+0x1c) [0x...]" → "binary(foo::bar()+0x1c) [0x...]"
std::string Demangled(const char* symbol) {
    std::string line = symbol;
    size_t open = line.find('(');
    size_t plus = line.find('+', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return line;
    std::string mangled = line.substr(open + 1, plus - open - 1);
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), std::free);
    if (status != 0 || !name) return line;
    return line.substr(0, open + 1) + name.get() + line.substr(plus);
}

// Function names from an object's own symbol table, for frames the dynamic
// table does not name: the executable exports only what its libraries need,
// so its own functions are found here. Every offset is checked against the file.
class SymbolTable {
public:
    explicit SymbolTable(const char* path) {
        int fd = ::open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && info.st_size > 0) {
            const size_t size = static_cast<size_t>(info.st_size);
            void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
            if (map != MAP_FAILED) {
                Read(static_cast<const unsigned char*>(map), size);
                ::munmap(map, size);
            }
        }
        ::close(fd);
        std::sort(symbols_.begin(), symbols_.end(),
                  [](const Symbol& a, const Symbol& b) { return a.start < b.start; });
    }

    // The name of the function holding the object-relative address `at`, and the offset into it.
    const std::string* Find(uintptr_t at, uintptr_t* offset) const {
        auto it = std::upper_bound(symbols_.begin(), symbols_.end(), at,
                                   [](uintptr_t value, const Symbol& s) { return value < s.start; });
        if (it == symbols_.begin()) return nullptr;
        --it;
        if (at >= it->start + it->size) return nullptr;
        *offset = at - it->start;
        return &it->name;
    }
    uintptr_t firstLoadAddress() const { return firstLoad_; }

private:
    struct Symbol {
        uintptr_t start;
        uintptr_t size;
        std::string name;
    };

    static bool Within(size_t offset, size_t length, size_t size) { return offset <= size && length <= size - offset; }

    void Read(const unsigned char* file, size_t size) {
        if (size < sizeof(ElfW(Ehdr)) || std::memcmp(file, ELFMAG, SELFMAG) != 0 || file[EI_CLASS] != ELFCLASS64) return;
        ElfW(Ehdr) header;
        std::memcpy(&header, file, sizeof header);
        if (header.e_phentsize == sizeof(ElfW(Phdr)) &&
            Within(header.e_phoff, size_t(header.e_phnum) * sizeof(ElfW(Phdr)), size)) {
            for (unsigned i = 0; i < header.e_phnum; ++i) {
                ElfW(Phdr) program;
                std::memcpy(&program, file + header.e_phoff + i * sizeof program, sizeof program);
                if (program.p_type != PT_LOAD) continue;
                firstLoad_ = program.p_vaddr & ~uintptr_t(program.p_align > 1 ? program.p_align - 1 : 0);
                break;
            }
        }
        if (header.e_shentsize != sizeof(ElfW(Shdr)) ||
            !Within(header.e_shoff, size_t(header.e_shnum) * sizeof(ElfW(Shdr)), size))
            return;
        auto section = [&](unsigned index) {
            ElfW(Shdr) out;
            std::memcpy(&out, file + header.e_shoff + index * sizeof out, sizeof out);
            return out;
        };
        for (unsigned i = 0; i < header.e_shnum; ++i) {
            const ElfW(Shdr) table = section(i);
            if (table.sh_type != SHT_SYMTAB || table.sh_entsize != sizeof(ElfW(Sym)) || table.sh_link >= header.e_shnum)
                continue;
            const ElfW(Shdr) strings = section(table.sh_link);
            if (!Within(table.sh_offset, table.sh_size, size) || !Within(strings.sh_offset, strings.sh_size, size))
                continue;
            const char* names = reinterpret_cast<const char*>(file + strings.sh_offset);
            for (size_t at = 0; at + sizeof(ElfW(Sym)) <= table.sh_size; at += sizeof(ElfW(Sym))) {
                ElfW(Sym) symbol;
                std::memcpy(&symbol, file + table.sh_offset + at, sizeof symbol);
                if (ELF64_ST_TYPE(symbol.st_info) != STT_FUNC || symbol.st_size == 0 || symbol.st_name >= strings.sh_size)
                    continue;
                const size_t length = ::strnlen(names + symbol.st_name, strings.sh_size - symbol.st_name);
                if (symbol.st_name + length >= strings.sh_size) continue;
                symbols_.push_back({symbol.st_value, symbol.st_size, std::string(names + symbol.st_name, length)});
            }
        }
    }

    std::vector<Symbol> symbols_;
    uintptr_t firstLoad_ = 0;
};

// The executable's load address: its frames are read from /proc/self/exe, as
// the name it was started by may be relative to a folder the process has left.
uintptr_t MainProgramBase() {
    static const uintptr_t base = [] {
        uintptr_t found = 0;
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void* out) -> int {
                for (int i = 0; i < info->dlpi_phnum; ++i) {
                    if (info->dlpi_phdr[i].p_type != PT_LOAD) continue;
                    *static_cast<uintptr_t*>(out) = info->dlpi_addr + (info->dlpi_phdr[i].p_vaddr & ~uintptr_t(0xfff));
                    break;
                }
                return 1; // the first object is the executable
            },
            &found);
        return found;
    }();
    return base;
}

// "binary(name+0x1c) [0x...]" for a frame the dynamic table leaves unnamed, or
// empty when the object's symbol table has no function there either.
std::string NamedFromSymbolTable(void* frame) {
    Dl_info info{};
    if (::dladdr(frame, &info) == 0 || info.dli_sname || !info.dli_fbase) return {};
    static std::mutex lock;
    static auto* tables = new std::map<std::string, std::unique_ptr<SymbolTable>>();
    std::lock_guard<std::mutex> guard(lock);
    const bool mainProgram = reinterpret_cast<uintptr_t>(info.dli_fbase) == MainProgramBase();
    const std::string path = info.dli_fname && *info.dli_fname ? info.dli_fname : "/proc/self/exe";
    auto& table = (*tables)[path];
    if (!table) table = std::make_unique<SymbolTable>(mainProgram ? "/proc/self/exe" : path.c_str());
    const uintptr_t bias = reinterpret_cast<uintptr_t>(info.dli_fbase) - table->firstLoadAddress();
    uintptr_t offset = 0;
    const std::string* name = table->Find(reinterpret_cast<uintptr_t>(frame) - bias, &offset);
    if (!name) return {};
    char tail[64];
    std::snprintf(tail, sizeof tail, "+0x%zx) [%p]", static_cast<size_t>(offset), frame);
    return path + "(" + *name + tail;
}

} // namespace

std::string StackTrace::Capture(int skip) {
    constexpr int kMaxFrames = 64;
    void* frames[kMaxFrames];
    int count = backtrace(frames, kMaxFrames);
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, count), std::free);
    std::string out;
    if (!symbols) return out;
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        const std::string named = NamedFromSymbolTable(frames[i]);
        lines.push_back(Demangled(named.empty() ? symbols.get()[i] : named.c_str()));
    }
    // This function is frame 0, unless an interceptor (a sanitizer's) sits
    // above it; start after it when its name shows.
    size_t first = 1;
    for (size_t i = 0; i < lines.size() && i < 4; ++i)
        if (lines[i].find("StackTrace::Capture") != std::string::npos) first = i + 1;
    for (size_t i = first + static_cast<size_t>(skip < 0 ? 0 : skip); i < lines.size(); ++i) {
        if (!out.empty()) out += '\n';
        out += lines[i];
    }
    return out;
}

} // namespace platform::crash
