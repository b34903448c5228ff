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
#include <memory>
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
// so its own functions are found here. The file is mapped only while one
// capture's frames are looked up and nothing of it is kept: the game's own
// table holds tens of thousands of names, which kept in memory after the
// first report would cost more than the reports ever do. Every offset is
// checked against the file.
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
                file_ = static_cast<const unsigned char*>(map);
                size_ = size;
                ReadHeader();
            }
        }
        ::close(fd);
    }
    ~SymbolTable() {
        if (file_) ::munmap(const_cast<unsigned char*>(file_), size_);
    }
    SymbolTable(const SymbolTable&) = delete;
    SymbolTable& operator=(const SymbolTable&) = delete;

    struct Lookup {
        uintptr_t at = 0;      // object-relative address
        uintptr_t start = 0;   // of the function found
        uintptr_t size = 0;
        std::string name;      // empty when no function holds `at`
    };
    // Fills in the function holding each address, in one pass over the table.
    void Find(std::vector<Lookup*>& lookups) const {
        if (!file_ || lookups.empty()) return;
        for (unsigned i = 0; i < header_.e_shnum; ++i) {
            const ElfW(Shdr) table = Section(i);
            if (table.sh_type != SHT_SYMTAB || table.sh_entsize != sizeof(ElfW(Sym)) || table.sh_link >= header_.e_shnum)
                continue;
            const ElfW(Shdr) strings = Section(table.sh_link);
            if (!Within(table.sh_offset, table.sh_size, size_) || !Within(strings.sh_offset, strings.sh_size, size_))
                continue;
            const char* names = reinterpret_cast<const char*>(file_ + strings.sh_offset);
            for (size_t at = 0; at + sizeof(ElfW(Sym)) <= table.sh_size; at += sizeof(ElfW(Sym))) {
                ElfW(Sym) symbol;
                std::memcpy(&symbol, file_ + table.sh_offset + at, sizeof symbol);
                if (ELF64_ST_TYPE(symbol.st_info) != STT_FUNC || symbol.st_size == 0 || symbol.st_name >= strings.sh_size)
                    continue;
                for (Lookup* lookup : lookups) {
                    if (lookup->at < symbol.st_value || lookup->at - symbol.st_value >= symbol.st_size) continue;
                    // Of two functions holding the address, the one starting nearer (as a sorted table's search finds).
                    if (!lookup->name.empty() && symbol.st_value <= lookup->start) continue;
                    const size_t length = ::strnlen(names + symbol.st_name, strings.sh_size - symbol.st_name);
                    if (symbol.st_name + length >= strings.sh_size) continue;
                    lookup->start = symbol.st_value;
                    lookup->size = symbol.st_size;
                    lookup->name.assign(names + symbol.st_name, length);
                }
            }
        }
    }
    uintptr_t firstLoadAddress() const { return firstLoad_; }

private:
    static bool Within(size_t offset, size_t length, size_t size) { return offset <= size && length <= size - offset; }

    ElfW(Shdr) Section(unsigned index) const {
        ElfW(Shdr) out;
        std::memcpy(&out, file_ + header_.e_shoff + index * sizeof out, sizeof out);
        return out;
    }

    void ReadHeader() {
        header_.e_shnum = 0;
        if (size_ < sizeof(ElfW(Ehdr)) || std::memcmp(file_, ELFMAG, SELFMAG) != 0 || file_[EI_CLASS] != ELFCLASS64) return;
        ElfW(Ehdr) header;
        std::memcpy(&header, file_, sizeof header);
        if (header.e_phentsize == sizeof(ElfW(Phdr)) &&
            Within(header.e_phoff, size_t(header.e_phnum) * sizeof(ElfW(Phdr)), size_)) {
            for (unsigned i = 0; i < header.e_phnum; ++i) {
                ElfW(Phdr) program;
                std::memcpy(&program, file_ + header.e_phoff + i * sizeof program, sizeof program);
                if (program.p_type != PT_LOAD) continue;
                firstLoad_ = program.p_vaddr & ~uintptr_t(program.p_align > 1 ? program.p_align - 1 : 0);
                break;
            }
        }
        if (header.e_shentsize != sizeof(ElfW(Shdr)) ||
            !Within(header.e_shoff, size_t(header.e_shnum) * sizeof(ElfW(Shdr)), size_))
            return;
        header_ = header;
    }

    const unsigned char* file_ = nullptr;
    size_t size_ = 0;
    ElfW(Ehdr) header_{};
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

// "binary(name+0x1c) [0x...]" for each frame the dynamic table leaves
// unnamed, or empty when its object's symbol table has no function there
// either; each object's file is read once for all of its frames.
std::vector<std::string> NamedFromSymbolTables(void* const* frames, int count) {
    struct Frame {
        std::string path;
        bool mainProgram = false;
        uintptr_t objectBase = 0;
        SymbolTable::Lookup lookup;
    };
    std::vector<Frame> found(static_cast<size_t>(count));
    std::vector<std::string> out(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Dl_info info{};
        if (::dladdr(frames[i], &info) == 0 || info.dli_sname || !info.dli_fbase) continue;
        Frame& frame = found[static_cast<size_t>(i)];
        frame.path = info.dli_fname && *info.dli_fname ? info.dli_fname : "/proc/self/exe";
        frame.objectBase = reinterpret_cast<uintptr_t>(info.dli_fbase);
        frame.mainProgram = frame.objectBase == MainProgramBase();
    }
    std::vector<bool> done(static_cast<size_t>(count), false);
    for (int i = 0; i < count; ++i) {
        if (done[static_cast<size_t>(i)] || found[static_cast<size_t>(i)].path.empty()) continue;
        const Frame& first = found[static_cast<size_t>(i)];
        const SymbolTable table(first.mainProgram ? "/proc/self/exe" : first.path.c_str());
        const uintptr_t bias = first.objectBase - table.firstLoadAddress();
        std::vector<SymbolTable::Lookup*> lookups;
        for (int j = i; j < count; ++j) {
            Frame& frame = found[static_cast<size_t>(j)];
            if (done[static_cast<size_t>(j)] || frame.path != first.path) continue;
            done[static_cast<size_t>(j)] = true;
            frame.lookup.at = reinterpret_cast<uintptr_t>(frames[j]) - bias;
            lookups.push_back(&frame.lookup);
        }
        table.Find(lookups);
    }
    for (int i = 0; i < count; ++i) {
        const Frame& frame = found[static_cast<size_t>(i)];
        if (frame.lookup.name.empty()) continue;
        char tail[64];
        std::snprintf(tail, sizeof tail, "+0x%zx) [%p]", static_cast<size_t>(frame.lookup.at - frame.lookup.start), frames[i]);
        out[static_cast<size_t>(i)] = frame.path + "(" + frame.lookup.name + tail;
    }
    return out;
}

} // namespace

std::string StackTrace::Capture(int skip) {
    constexpr int kMaxFrames = 64;
    void* frames[kMaxFrames];
    int count = backtrace(frames, kMaxFrames);
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, count), std::free);
    std::string out;
    if (!symbols) return out;
    const std::vector<std::string> named = NamedFromSymbolTables(frames, count);
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        const std::string& own = named[static_cast<size_t>(i)];
        lines.push_back(Demangled(own.empty() ? symbols.get()[i] : own.c_str()));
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
