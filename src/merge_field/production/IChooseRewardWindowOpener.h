#pragma once
#include "rewards/records/RewardData.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::MergeField {

// The choose-your-reward window a chest opens. The panels own the window; the
// field only asks whether it is up and opens it with the chest's products.
class IChooseRewardWindowOpener {
public:
    virtual ~IChooseRewardWindowOpener() = default;
    virtual bool IsOpenOrOpening() const = 0;
    // `onResult` gets the chosen item id, or none when the window closes without a choice.
    virtual void Open(std::vector<Rewards::RewardData> rewards, std::string chestIcon,
                      std::function<void(const std::optional<std::string>&)> onResult) = 0;
};

} // namespace Orchardy::Scripts::MergeField
