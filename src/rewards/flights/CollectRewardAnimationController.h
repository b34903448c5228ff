#pragma once
#include "platform/math/Vector.h"
#include "rewards/presentation/ICollectRewardAnimationController.h"
#include "ui/collect/CollectGeneralRewardAnimator.h"

#include <memory>
#include <string>
#include <vector>

namespace di { class Resolver; }
namespace platform::scene { class Node; class TemplateRegistry; }
namespace Orchardy::Scripts::Core::Audio { class ISoundService; }

namespace Orchardy::Scripts::Rewards {

class IRewardCollector;
class IRewardPresentationService;
class IRewardPresenter;
class IRewardPromise;
struct CollectRewardAnimationData;

// The general and fallback flight: a temporary copy of the reward view grows
// at the reward's start, flies to the collector of the reward's type (or the
// "General" one) while shrinking away, and the grant is applied and completed
// when it lands. A reward nobody collects is skipped; a promise someone else
// settles during the flight ends it at once.
class CollectRewardAnimationController final : public ICollectRewardAnimationController {
public:
    struct CollectGeneralRewardAnimationData {
        CollectGeneralRewardAnimationData(platform::Vector3 startPos, IRewardCollector* collector,
                                          platform::scene::Node* parent, float duration, bool isToScaleReveal,
                                          float scale)
            : startPos(startPos), scale(scale), collector(collector), parent(parent), duration(duration),
              isToScaleReveal(isToScaleReveal) {}

        platform::Vector3 startPos;
        // The size the copy grows to.
        float scale;
        IRewardCollector* collector;
        // Where the copy is placed.
        platform::scene::Node* parent;
        // The whole flight, in seconds.
        float duration;
        bool isToScaleReveal;
    };

    static constexpr const char* GENERAL_COLLECTOR = "General";
    static constexpr float _COPY_SCALE = 1.5f;

    static std::shared_ptr<CollectRewardAnimationController> Create(di::Resolver& resolver);
    // `rewardViewPrefab`: the template address of the copy (a RewardView at its root).
    CollectRewardAnimationController(std::shared_ptr<IRewardPresentationService> rewardsViewService,
                                     std::string rewardViewPrefab,
                                     std::shared_ptr<const platform::scene::TemplateRegistry> templates,
                                     std::shared_ptr<Core::Audio::ISoundService> soundService);
    ~CollectRewardAnimationController() override;

    task::Task<void> Play(CollectRewardsGroupAnimationData animData) override;

    // Each distinct collect sound of the group once, in order of first use.
    void PlayGroupSounds(const std::vector<CollectRewardAnimationData>& rewards) const;
    task::Task<void> PlaySingle(CollectRewardAnimationData animData, platform::scene::Node* animationLayer,
                                float duration);
    task::Task<void> RunGeneralFlyingAnimation(CollectGeneralRewardAnimationData data,
                                               std::shared_ptr<IRewardPromise> promise,
                                               std::shared_ptr<IRewardPresenter> presenter);
    // Applied, completed or skipped by anyone: no longer Granting.
    static bool IsSettled(const IRewardPromise& promise);

private:
    platform::scene::Node* CreateRewardViewCopy(const CollectGeneralRewardAnimationData& data,
                                                const IRewardPromise& promise, const IRewardPresenter* presenter) const;
    task::Task<void> FlyCopy(platform::scene::Node* copy, CollectGeneralRewardAnimationData data,
                             std::shared_ptr<IRewardPromise> promise);

    std::shared_ptr<IRewardPresentationService> _rewardsViewService;
    std::string _rewardViewPrefab;
    std::shared_ptr<const platform::scene::TemplateRegistry> _templates;
    std::shared_ptr<Core::Audio::ISoundService> _soundService;
    UI::CollectGeneralRewardAnimator _animator;
};

} // namespace Orchardy::Scripts::Rewards
