#pragma once
#include <cstdlib>
#include <string_view>

namespace fwbench {

// True in the build's one short run of every bench (FENNWICK_BENCH_SMOKE=1,
// set by the "bench.<name>" tests): it checks that each benchmark still runs,
// so the benches that play the game for long play a little.
inline bool Smoke() {
    const char* value = std::getenv("FENNWICK_BENCH_SMOKE");
    return value && *value && std::string_view(value) != "0";
}

// `full` in a measuring run, `smoke` in the short one.
template <class T>
T Runs(T full, T smoke) {
    return Smoke() ? smoke : full;
}

} // namespace fwbench
