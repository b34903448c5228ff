// Runs a program and lists the functions of its executable in the order they
// are first called: a one-shot breakpoint (int3) at each function's entry,
// put back to its own byte at its first hit, so the program runs at nearly
// its own speed once its paths have been taken once.
//
//   first-calls SYMBOLS OUT -- PROGRAM ARGS...
//
// SYMBOLS: lines "hex-address name" of the executable's functions (nm -P's
// output of its text symbols, addresses relative to its load address).
// OUT: the names of the functions called, one a line, in the order of their
// first calls; every name of an address (aliases) when it is hit.

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Entry {
    std::vector<std::string> names;
    unsigned char original = 0;
    bool armed = false;
};

// The lowest address the executable is mapped at: its load address (a
// position-independent executable's first segment starts at offset 0).
uint64_t LoadAddress(pid_t pid, const std::string& exe) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    char real[4096];
    const ssize_t n = ::readlink(exe.c_str(), real, sizeof real - 1);
    const std::string path = n > 0 ? std::string(real, n) : exe;
    for (std::string line; std::getline(maps, line);) {
        if (line.size() < path.size() || line.compare(line.size() - path.size(), path.size(), path) != 0) continue;
        return std::stoull(line.substr(0, line.find('-')), nullptr, 16);
    }
    return 0;
}

bool IsPositionIndependent(const std::string& exe) {
    std::ifstream in(exe, std::ios::binary);
    unsigned char header[18] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    return header[16] == 3;  // ET_DYN
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5 || std::strcmp(argv[3], "--") != 0) {
        std::fprintf(stderr, "usage: %s SYMBOLS OUT -- PROGRAM ARGS...\n", argv[0]);
        return 2;
    }
    std::map<uint64_t, Entry> functions;
    {
        std::ifstream symbols(argv[1]);
        for (std::string line; std::getline(symbols, line);) {
            std::istringstream fields(line);
            std::string address, name;
            if (fields >> address >> name) functions[std::stoull(address, nullptr, 16)].names.push_back(name);
        }
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::execv(argv[4], argv + 4);
        std::perror("execv");
        ::_exit(127);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) return 1;
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr,
             PTRACE_O_TRACECLONE | PTRACE_O_TRACEFORK | PTRACE_O_TRACEVFORK | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL);
    const uint64_t base = IsPositionIndependent(argv[4]) ? LoadAddress(child, argv[4]) : 0;
    std::unordered_map<uint64_t, Entry*> byAddress;
    {
        const int mem = ::open(("/proc/" + std::to_string(child) + "/mem").c_str(), O_RDWR);
        if (mem < 0) return 1;
        for (auto& [offset, entry] : functions) {
            const uint64_t at = base + offset;
            unsigned char trap = 0xCC;
            if (::pread(mem, &entry.original, 1, static_cast<off_t>(at)) != 1) continue;
            if (::pwrite(mem, &trap, 1, static_cast<off_t>(at)) != 1) continue;
            entry.armed = true;
            byAddress[at] = &entry;
        }
        ::close(mem);
    }
    std::fprintf(stderr, "first-calls: %zu functions armed at 0x%llx\n", byAddress.size(), static_cast<unsigned long long>(base));
    std::ofstream out(argv[2]);
    // The main process's id; its threads and forks are followed too.
    ::ptrace(PTRACE_CONT, child, nullptr, nullptr);
    int exitCode = 0;
    size_t hits = 0;
    for (;;) {
        const pid_t tid = ::waitpid(-1, &status, __WALL);
        if (tid < 0) break;
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            if (tid == child) exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            continue;
        }
        if (!WIFSTOPPED(status)) continue;
        const int signal = WSTOPSIG(status);
        const int event = status >> 16;
        int deliver = 0;
        if (event != 0) {
            deliver = 0;  // clone, fork, exec: a stop of the tracer's own
        } else if (signal == SIGTRAP) {
            user_regs_struct regs{};
            ::ptrace(PTRACE_GETREGS, tid, nullptr, &regs);
            const auto found = byAddress.find(regs.rip - 1);
            if (found != byAddress.end()) {
                Entry& entry = *found->second;
                // Put back in the stopped thread's own memory: a forked child
                // has its own copy, still armed where the parent's is not.
                const int mem = ::open(("/proc/" + std::to_string(tid) + "/mem").c_str(), O_RDWR);
                if (mem >= 0) {
                    ::pwrite(mem, &entry.original, 1, static_cast<off_t>(regs.rip - 1));
                    ::close(mem);
                }
                if (entry.armed) {
                    entry.armed = false;
                    for (const std::string& name : entry.names) out << name << '\n';
                    ++hits;
                }
                regs.rip -= 1;
                ::ptrace(PTRACE_SETREGS, tid, nullptr, &regs);
            } else {
                deliver = signal;
            }
        } else if (signal == SIGSTOP) {
            deliver = 0;  // a new thread's first stop
        } else {
            deliver = signal;
        }
        ::ptrace(PTRACE_CONT, tid, nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(deliver)));
    }
    std::fprintf(stderr, "first-calls: %zu of %zu functions called\n", hits, byAddress.size());
    return exitCode;
}
