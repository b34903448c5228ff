#pragma once
#include "rewards/presentation/info/IRewardInfoController.h"

#include <memory>

namespace di {
class Resolver;
}
namespace Orchardy::Scripts::Core {
class IWindowService;
}
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::MergeField {
class IQuestProductionContextService;
}

namespace Orchardy::Scripts::Rewards {

// Opens the details window of a merge item: a chest's or an orders-helper
// generator's drops, a quest box with the running quest's hint, or the
// item's chain. Without a window service or static data it does nothing; a
// missing quest context gives no hint. The window service ignores opening a
// window that is already open, so no open flag is kept here.
class MergeItemInfoController final : public IRewardInfoController {
public:
    MergeItemInfoController(std::shared_ptr<Core::IWindowService> windowService,
                            std::shared_ptr<const Data::IStaticDataService> staticDataService,
                            std::shared_ptr<const MergeField::IQuestProductionContextService> questProductionContext);
    static std::shared_ptr<MergeItemInfoController> Create(di::Resolver& resolver);

    // The tooltip arguments are not used.
    void PresentRewardInfo(const RewardData& rewardData, const std::shared_ptr<IRewardPresenter>& presenter,
                           platform::ui::RectTransform* parent, platform::ui::RectTransform* target,
                           IRewardInfoView* infoParent) override;

private:
    std::shared_ptr<Core::IWindowService> _windowService;
    std::shared_ptr<const Data::IStaticDataService> _staticDataService;
    std::shared_ptr<const MergeField::IQuestProductionContextService> _questProductionContext;
};

} // namespace Orchardy::Scripts::Rewards
