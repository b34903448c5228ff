#pragma once
#include "rewards/grant/IGrantRewardAnchor.h"
#include "ui/views/ViewBehaviour.h"

#include <memory>
#include <string>

namespace platform::scene { class ComponentSettings; class Node; }

namespace Orchardy::Scripts::Rewards {

class IGrantRewardService;

// Marks a HUD spot where the grant flow's flights of one reward kind land; a
// landing place only while enabled. Settings: "rewardType" (the kind's name or
// number), "anchorRt" (path; empty = own node).
class GrantRewardAnchorView : public Core::ViewBehaviour, public IGrantRewardAnchor {
public:
    explicit GrantRewardAnchorView(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IGrantRewardService> grantRewardService);

    ERewardType rewardType() const override { return _rewardType; }
    platform::Vector3 position() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::scene::Node& anchor() const;

    ERewardType _rewardType = ERewardType::General;
    std::string _anchorPath;
    std::shared_ptr<IGrantRewardService> _grantRewardService;
    bool _registered = false;
};

} // namespace Orchardy::Scripts::Rewards
