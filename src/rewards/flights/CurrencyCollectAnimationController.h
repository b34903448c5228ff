/*
 * Plays currency rewards as icon flights that fill the balance. The services come in through the
 * constructor and stay for the controller's lifetime, whereas the animator is rebuilt on each Play
 * and then used by that group's PlaySingle calls.
 */
#pragma once
#include "platform/core/Random.h"
#include "rewards/presentation/ICollectRewardAnimationController.h"

#include <memory>

namespace di { class Resolver; }
namespace platform::scene { class Node; }
namespace platform::ui { class Image; }
namespace Orchardy::Scripts::Core::Audio { class ISoundService; }
namespace Orchardy::Scripts::MergeField { class IMergeFieldAnimationConfig; }
namespace Orchardy::Scripts::UI {
class ICollectablesAnimationConfig;
template <typename T> class CollectCurrencyAnimator;
} // namespace Orchardy::Scripts::UI

namespace Orchardy::Scripts::Rewards {

class ICurrencyService;
class IRewardPresentationService;
struct CollectRewardAnimationData;

// Flies 3 to 10 currency icons per reward to its counter. The grant is
// applied first, so the storage's promised amount rises at once and the
// shown amount catches up portion by portion as the icons land.
class CurrencyCollectAnimationController final : public ICollectRewardAnimationController {
public:
    static std::shared_ptr<CurrencyCollectAnimationController> Create(di::Resolver& resolver);
    // soundService may be null and is checked before use; the other three are used unchecked.
    CurrencyCollectAnimationController(std::shared_ptr<IRewardPresentationService> rewardsViewService,
                                       std::shared_ptr<const MergeField::IMergeFieldAnimationConfig> fieldConfig,
                                       std::shared_ptr<ICurrencyService> currencyService,
                                       std::shared_ptr<Core::Audio::ISoundService> soundService);
    // Kept out of the header because the animator is only forward declared here, and its
    // unique_ptr needs the complete type to delete it.
    ~CurrencyCollectAnimationController() override;

    task::Task<void> Play(CollectRewardsGroupAnimationData animData) override;

private:
    // Needs _animator to be set by Play first. The promise and the presenter in animData must not
    // be null.
    task::Task<void> PlaySingle(CollectRewardAnimationData animData, platform::scene::Node* animationLayer);

    std::shared_ptr<IRewardPresentationService> _rewardsViewService;
    std::shared_ptr<const MergeField::IMergeFieldAnimationConfig> _fieldConfig;
    std::shared_ptr<ICurrencyService> _currencyService;
    std::shared_ptr<Core::Audio::ISoundService> _soundService;
    // Must stay below _fieldConfig, from which the constructor builds it, and above _animator, so
    // that the animator is destroyed before the config it was given.
    std::unique_ptr<UI::ICollectablesAnimationConfig> _animationConfig;
    std::unique_ptr<UI::CollectCurrencyAnimator<platform::ui::Image>> _animator;
    platform::Random _random;
};

} // namespace Orchardy::Scripts::Rewards
