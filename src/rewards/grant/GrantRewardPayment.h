#pragma once
#include "platform/core/Random.h"
#include "platform/task/CancellationToken.h"
#include "platform/task/Task.h"
#include "rewards/grant/GrantRewardWindowData.h"
#include "rewards/grant/LayoutState.h"
#include "ui/collect/CollectGeneralRewardAnimator.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform::render { struct Sprite; }
namespace platform::scene { class Node; }
namespace platform::tween { class TweenManager; }
namespace platform::ui { class Image; }
namespace rx { class MessageBroker; }
namespace Orchardy::Scripts::Core::Audio { class ISoundService; }
namespace Orchardy::Scripts::Data { class IStaticDataService; }
namespace Orchardy::Scripts::MergeField { class IMergeFieldAnimationConfig; }
namespace Orchardy::Scripts::MergeScreen::Tools { class IPlayerInventoryService; }
namespace Orchardy::Scripts::Progress { class IPlayerProgressService; }
namespace Orchardy::Scripts::SpecialEvents::CoinCraze { class ICoinCrazeService; }
namespace Orchardy::Scripts::UI {
class ICollectablesAnimationConfig;
class ICurrencyView;
template <typename T> class CollectCurrencyAnimator;
} // namespace Orchardy::Scripts::UI

namespace Orchardy::Scripts::Rewards {

class GrantRewardService;
class ICurrencyService;
class IPendingRewardService;

// What the grant-reward window pays with: it flies every paid reward from a
// slot of a small grid over the animation layer to the counter or collector
// that takes it, credits currencies and experience as the icons land, and
// confirms each paid record to the grant flow.
//
// It pays from one snapshot of the promised list taken when paying starts;
// confirmations erase from the flow's live list while the steps still run.
class GrantRewardPayment {
public:
    struct Collaborators {
        GrantRewardService* grantRewardService = nullptr;
        std::shared_ptr<IPendingRewardService> pendingRewardService;
        std::shared_ptr<ICurrencyService> currencyService;
        std::shared_ptr<Data::IStaticDataService> staticDataService;
        std::shared_ptr<const MergeField::IMergeFieldAnimationConfig> animationConfig;
        std::shared_ptr<MergeScreen::Tools::IPlayerInventoryService> playerInventoryService;
        std::shared_ptr<Progress::IPlayerProgressService> playerProgressService;
        std::shared_ptr<SpecialEvents::CoinCraze::ICoinCrazeService> coinCrazeService;
        std::shared_ptr<Core::Audio::ISoundService> soundService;
        // Where experience gains are reported; none for a payment made without one.
        std::shared_ptr<rx::MessageBroker> broker;
    };
    // The picture a paid record flies as (experience icon, a currency's
    // level-1 item, an item's own picture); may answer null.
    using IconResolver = std::function<const platform::render::Sprite*(const PendingRewardData&)>;

    static constexpr float _REWARD_FLYING_ANIM_TOTAL_DURATION = 1.0f;

    GrantRewardPayment(Collaborators collaborators, IconResolver icons, platform::scene::Node& animationLayer,
                       platform::tween::TweenManager* tweens = nullptr);
    ~GrantRewardPayment();

    // Pays the data's rewards; ends when every started step has ended. The
    // lifetime token (the window's) cancels the flights.
    task::Task<void> GrantRewards(const GrantRewardWindowData& data, task::CancellationToken lifetime);

    const LayoutState& currentLayout() const { return _currentLayout; }

private:
    using Records = std::vector<PendingRewardData>;
    using PerReward = std::function<void(const PendingRewardData&)>;

    task::Task<void> GrantXp(Records rewards);
    task::Task<void> GrantCurrencies(Records rewards);
    task::Task<void> GrantItems(Records rewards, PerReward onGranted);
    task::Task<void> FlyItem(platform::scene::Node* icon, PendingRewardData reward, PerReward onGranted);
    void UnlockPot(const PendingRewardData& reward);
    void Confirm(const PendingRewardData& reward) const;
    UI::ICurrencyView* FindCounter(ERewardType type) const;
    platform::Vector3 GetRewardDestinationPosition(ERewardType type) const;
    platform::Vector3 NextSlotInWorld();
    void PlaySound(const char* clip) const;

    Collaborators _c;
    IconResolver _icons;
    platform::scene::Node* _animationLayer;
    platform::tween::TweenManager* _tweens;
    std::unique_ptr<UI::ICollectablesAnimationConfig> _collectablesConfig;
    std::unique_ptr<UI::CollectCurrencyAnimator<platform::ui::Image>> _currencyAnimator;
    UI::CollectGeneralRewardAnimator _itemAnimator;
    platform::Random _random;
    LayoutState _currentLayout;
    std::function<void(const PendingRewardData&)> _onRewardGrantConfirmed;
    task::CancellationToken _lifetime = task::CancellationToken::None();
};

} // namespace Orchardy::Scripts::Rewards
