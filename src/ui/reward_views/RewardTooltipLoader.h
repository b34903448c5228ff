#pragma once
#include "ui/reward_tooltips/RewardTooltipData.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::scene {
class Component;
}
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}

namespace Orchardy::Scripts::Core {

struct TooltipAssetRef;

// One single-reward tooltip at a time for the button that owns this: the
// tooltip's template is instantiated through its content reference and set
// up with the data the owner gives when it arrives; the button counts as
// showing from the request until the tooltip destroys itself. A template
// that arrives after its button is gone is given back unused.
class RewardTooltipLoader {
public:
    using DataSource = std::function<RewardTooltipData()>;

    RewardTooltipLoader();
    ~RewardTooltipLoader();
    RewardTooltipLoader(const RewardTooltipLoader&) = delete;
    RewardTooltipLoader& operator=(const RewardTooltipLoader&) = delete;

    // The tooltip template the config lists for the reward id; none for an
    // empty id, an id without one, or no static data.
    static std::optional<TooltipAssetRef> FindTooltip(const Data::IStaticDataService* staticData,
                                                      const std::string& rewardId);

    bool isTooltipShowing() const;
    // Does nothing while a tooltip of this button shows or loads.
    void Load(const TooltipAssetRef& tooltip, platform::scene::Component& owner, DataSource data);

    // Shared with the load in flight, which may outlive this.
    struct State;

private:
    std::shared_ptr<State> _state;
};

} // namespace Orchardy::Scripts::Core
