/*
 * Raises the player's experience while icons land on its counter. The services are fixed at
 * construction and shared by all flights; Play replaces the animator for each group, and
 * PlaySingle carries one reward from grant to completion.
 */
#pragma once
#include "platform/core/Random.h"
#include "rewards/presentation/ICollectRewardAnimationController.h"

#include <memory>

namespace di { class Resolver; }
namespace platform::scene { class Node; }
namespace platform::ui { class Image; }
namespace rx { class MessageBroker; }
namespace Orchardy::Scripts::Core::Audio { class ISoundService; }
namespace Orchardy::Scripts::MergeField { class IMergeFieldAnimationConfig; }
namespace Orchardy::Scripts::Progress { class IPlayerProgressService; }
namespace Orchardy::Scripts::UI {
class ICollectablesAnimationConfig;
template <typename T> class CollectCurrencyAnimator;
} // namespace Orchardy::Scripts::UI

namespace Orchardy::Scripts::Rewards {

class IRewardPresentationService;
struct CollectRewardAnimationData;

// Flies experience icons to the experience counter, adding experience as
// each portion lands; after the group the level is recomputed from the
// total, which also settles rewards that had no counter to fly to.
class CollectXpAnimationController final : public ICollectRewardAnimationController {
public:
    static std::shared_ptr<CollectXpAnimationController> Create(di::Resolver& resolver);
    // soundService may be null, which leaves the flight silent; the other four are dereferenced
    // without a check.
    CollectXpAnimationController(std::shared_ptr<IRewardPresentationService> rewardsViewService,
                                 std::shared_ptr<const MergeField::IMergeFieldAnimationConfig> fieldConfig,
                                 std::shared_ptr<Core::Audio::ISoundService> soundService,
                                 std::shared_ptr<Progress::IPlayerProgressService> playerProgressService,
                                 std::shared_ptr<rx::MessageBroker> broker);
    // Defined in the .cpp, where the animator is a complete type: a unique_ptr cannot delete a
    // class that is only forward declared, as it is here.
    ~CollectXpAnimationController() override;

    task::Task<void> Play(CollectRewardsGroupAnimationData animData) override;

private:
    task::Task<void> PlaySingle(CollectRewardAnimationData animData, platform::scene::Node* animationLayer);

    std::shared_ptr<IRewardPresentationService> _rewardsViewService;
    std::shared_ptr<const MergeField::IMergeFieldAnimationConfig> _fieldConfig;
    std::shared_ptr<Core::Audio::ISoundService> _soundService;
    std::shared_ptr<Progress::IPlayerProgressService> _playerProgressService;
    std::shared_ptr<rx::MessageBroker> _broker;
    // Built from *_fieldConfig in the constructor, so it must stay declared after _fieldConfig:
    // members are initialized in declaration order.
    std::unique_ptr<UI::ICollectablesAnimationConfig> _animationConfig;
    // Empty until the first Play, so PlaySingle must not run before Play has set it.
    std::unique_ptr<UI::CollectCurrencyAnimator<platform::ui::Image>> _animator;
    platform::Random _random;
};

} // namespace Orchardy::Scripts::Rewards
