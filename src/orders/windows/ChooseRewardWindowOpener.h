#pragma once
#include "merge_field/production/IChooseRewardWindowOpener.h"

#include <memory>

namespace Orchardy::Scripts::Core {
class IWindowService;
}

namespace Orchardy::Scripts::Orders {

// Opens the choose-your-reward window for the field's player-pick generators
// and hands the pick back when the window answers.
class ChooseRewardWindowOpener final : public MergeField::IChooseRewardWindowOpener {
public:
    explicit ChooseRewardWindowOpener(std::shared_ptr<Core::IWindowService> windowService);

    bool IsOpenOrOpening() const override;
    void Open(std::vector<Rewards::RewardData> rewards, std::string chestIcon,
              std::function<void(const std::optional<std::string>&)> onResult) override;

private:
    std::shared_ptr<Core::IWindowService> _windowService;
};

} // namespace Orchardy::Scripts::Orders
