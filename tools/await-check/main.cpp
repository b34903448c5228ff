// Reports lambdas with by-value captures inside statements that co_await,
// which the compiler we ship with miscompiles (see AwaitCapture.h).
//   fennwick-await-check <folder>...    exit status 1 when anything is found
#include "AwaitCapture.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> folders;
    for (int i = 1; i < argc; ++i) folders.emplace_back(argv[i]);
    if (folders.empty()) {
        std::cerr << "usage: fennwick-await-check <folder>...\n";
        return 2;
    }
    const auto findings = awaitcheck::ScanFolders(folders);
    for (const auto& f : findings)
        std::cout << f.file << ":" << f.line << ": lambda capturing " << f.capture
                  << " by value in a statement that co_awaits; name the lambda in a statement of its own\n";
    return findings.empty() ? 0 : 1;
}
