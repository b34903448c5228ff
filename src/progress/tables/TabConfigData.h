#pragma once
#include <string>
#include <vector>

namespace Orchardy::Scripts::Progress {

// One tab of the collection book: its name and its category sections in table order.
struct TabConfigData {
    std::string tabName;
    std::vector<std::string> categories;

    bool operator==(const TabConfigData&) const = default;
};

} // namespace Orchardy::Scripts::Progress
