#pragma once
#include "rewards/service/RewardController.h"

#include <string_view>

namespace di { class Resolver; }
namespace Orchardy::Scripts::MergeScreen::Tools { class IPlayerInventoryService; }

namespace Orchardy::Scripts::Rewards {

// A reward that readies one of the merge screen's tools in the player's
// inventory; the promise completes itself once applied. Without an
// inventory the tools are off and the reward is skipped.
class ToolRewardController : public RewardController {
protected:
    // `toolText` ("the flask", "a pot") names the tool in the skip message;
    // it must outlive the controller, so pass a literal.
    ToolRewardController(std::shared_ptr<MergeScreen::Tools::IPlayerInventoryService> inventory,
                         std::string_view toolText);

    template <class TController>
    static std::shared_ptr<TController> CreateWithInventory(di::Resolver& resolver, IRewardService& service,
                                                            std::shared_ptr<RewardPromise> promise) {
        auto controller = std::make_shared<TController>(ResolveInventory(resolver));
        controller->Construct(service, std::move(promise));
        return controller;
    }

    void OnBeforeGrantApply() final;
    void OnAfterGrantApply() final;

    // Readies the tool; called only with an inventory present.
    virtual void Unlock(MergeScreen::Tools::IPlayerInventoryService& inventory) = 0;

private:
    static std::shared_ptr<MergeScreen::Tools::IPlayerInventoryService> ResolveInventory(di::Resolver& resolver);

    std::shared_ptr<MergeScreen::Tools::IPlayerInventoryService> _playerInventoryService;
    std::string_view _toolText;
};

} // namespace Orchardy::Scripts::Rewards
