#pragma once
#include <optional>

namespace Orchardy::Scripts::Analytics {

// The current story day, as app-level analytics reads it from the player's
// progress; none while there is no progress data.
class IPlayerProgressDay {
public:
    virtual ~IPlayerProgressDay() = default;
    virtual std::optional<int> currentDay() const = 0;
};

} // namespace Orchardy::Scripts::Analytics
