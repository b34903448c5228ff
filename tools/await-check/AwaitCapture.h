#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace awaitcheck {

// One lambda with a by-value capture inside a statement that co_awaits.
struct Finding {
    std::string file;
    int line = 0;
    std::string capture; // the capture list as written, e.g. "[this, id]"
};

// The compiler we ship with destroys the captures of a lambda temporary in a
// full expression that contains co_await twice: `co_await Load([path] {...})`
// frees `path` twice. A capture by reference, `this` and an empty list are
// safe; any other capture of a lambda written inside such a statement (not
// inside a nested body) is reported. Name the lambda in a statement of its
// own instead. Comments, strings and preprocessor lines are skipped.
std::vector<Finding> FindCapturesInAwaits(std::string_view source, const std::string& file = {});

// Every .h and .cpp file below the given folders, in path order.
std::vector<Finding> ScanFolders(const std::vector<std::filesystem::path>& folders);

} // namespace awaitcheck
