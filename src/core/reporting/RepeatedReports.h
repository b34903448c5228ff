#pragma once
#include <string_view>

namespace Orchardy::Scripts::Core {

// Counts the reports of DebugExtension by kind: the same text, numbers aside
// ("promisesData[12]" and "promisesData[13]" are one kind), and for exceptions
// the same type. A kind goes out in full kInFull times; later reports are only
// counted, with one line when counting starts and a summary at 10, 100,
// 1000... of them, so thousands of bad records in a save neither flood the log
// nor capture a stack each.
class RepeatedReports {
public:
    static constexpr int kInFull = 5;

    // True when this report goes out in full; otherwise it is counted here.
    static bool ShouldReportInFull(std::string_view type, std::string_view message);
    // Forgets the kinds seen so far; every kind goes out in full again.
    static void Reset();
};

} // namespace Orchardy::Scripts::Core
