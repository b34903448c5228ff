#pragma once
#include "analytics/reporters/IPlayerProgressDay.h"
#include "progress/IPlayerProgressService.h"
#include "progress/days/IPlayerProgressStateData.h"

#include <memory>

namespace Orchardy::Scripts::Analytics {

// The story day as the player's progress holds it. Read when "app_loaded" is
// sent, so a message held back until the analytics service has loaded
// reports the day of that moment.
class PlayerProgressDay final : public IPlayerProgressDay {
public:
    // Null: no progress data, no day.
    explicit PlayerProgressDay(std::shared_ptr<Progress::IPlayerProgressService> progress) : _progress(std::move(progress)) {}

    std::optional<int> currentDay() const override {
        if (!_progress) return std::nullopt;
        return _progress->progressData().currentDay();
    }

private:
    std::shared_ptr<Progress::IPlayerProgressService> _progress;
};

} // namespace Orchardy::Scripts::Analytics
