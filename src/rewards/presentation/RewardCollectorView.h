#pragma once
#include "rewards/presentation/IRewardCollector.h"
#include "ui/views/ViewBehaviour.h"

#include <memory>
#include <string>

namespace platform::scene { class ComponentSettings; class Node; }

namespace Orchardy::Scripts::Rewards {

class IRewardPresentationService;

// Marks a HUD spot as the landing place of one reward type; a landing target
// only while enabled. Settings: "rewardType", "anchorRt" (path; empty = own node).
class RewardCollectorView : public Core::ViewBehaviour, public IRewardCollector {
public:
    explicit RewardCollectorView(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IRewardPresentationService> presentationService);

    const std::string& rewardType() const override { return _rewardType; }
    platform::Vector2 position() const override;
    task::Task<void> Appear() override;
    task::Task<void> Disappear() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    platform::scene::Node& anchor() const;

private:
    std::string _rewardType;
    std::string _anchorPath;
    std::shared_ptr<IRewardPresentationService> _rewardsPresenterServiceView;
    bool _registered = false;
};

} // namespace Orchardy::Scripts::Rewards
