#pragma once
#include "ui/views/InnerView.h"

#include "rewards/presentation/IRewardPresentationService.h"

#include "platform/rx/Subject.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::scene {
class ComponentSettings;
class Node;
class TemplateRegistry;
} // namespace platform::scene
namespace platform::ui {
class Button;
class Graphic;
} // namespace platform::ui
namespace Orchardy::Scripts::Rewards {
class IRewardPromise;
class OnGrantRewardViewHolder;
} // namespace Orchardy::Scripts::Rewards

namespace Orchardy::Scripts::Quests {

class GrantWeeklyRewardChestAnimationController;

struct WeeklyGoalsGrantRewardsViewData {
    std::vector<std::shared_ptr<Rewards::IRewardPromise>> rewards;
    bool isFinalMilestoneChest = false;
};

// The chest that opens and lets the rewards inside fly out of it onto a grid.
// A tap skips the reveal to its end, the next one finishes; taps in the first
// second are ignored so the tap that granted the container does not skip it.
//
// Settings: "chest", "revealStart", "rewardViews", "continueButton", "tapLabel"
// (node paths); "rewardViewPrefab" (template key of a reward cell).
class WeeklyGoalsGrantRewardsView final : public Core::InnerView<WeeklyGoalsGrantRewardsViewData> {
public:
    static constexpr float kRevealDelay = 0.5f;
    static constexpr float kRevealStep = 0.04f;
    static constexpr float kRevealDuration = 0.25f;
    static constexpr float kIgnoreTapsFor = 1.f;
    static constexpr int kItemsPerRow = 4;

    explicit WeeklyGoalsGrantRewardsView(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<platform::scene::TemplateRegistry> templates);

    void Setup(const WeeklyGoalsGrantRewardsViewData& data) override;
    void PlayRewards();
    void OnContinueClick();
    Rewards::StartPositions GetRewardViewPositions() const;

    rx::Observable<rx::Unit> onFinish() const { return _onFinish.AsObservable(); }
    int currentPhase() const { return _currentPhase; }
    int phaseCount() const { return static_cast<int>(_phases.size()); }
    bool acceptsTaps() const { return _acceptsTaps; }
    platform::ui::Button* continueButton() const { return _continueButton.get(); }
    platform::scene::Node* tapLabel() const { return _tapLabel; }
    GrantWeeklyRewardChestAnimationController* chest() const { return _chest.get(); }
    const std::vector<std::pair<std::string, Rewards::OnGrantRewardViewHolder*>>& rewardViews() const { return _rewardViews; }

protected:
    void Awake() override;

private:
    void Spawn();
    void Advance();

    std::string _chestPath, _revealStartPath, _rewardViewsPath, _continueButtonPath, _tapLabelPath, _rewardViewPrefab;
    std::shared_ptr<platform::scene::TemplateRegistry> _templates;
    platform::scene::Ref<GrantWeeklyRewardChestAnimationController> _chest;
    platform::scene::Ref<platform::ui::Button> _continueButton;
    platform::scene::Node *_revealStart = nullptr, *_rewardViewsHolder = nullptr, *_tapLabel = nullptr;
    WeeklyGoalsGrantRewardsViewData _data;
    std::vector<std::pair<std::string, Rewards::OnGrantRewardViewHolder*>> _rewardViews;
    std::vector<platform::tween::Tween> _phases;
    platform::tween::Tween _tapLoop, _tapGate;
    int _currentPhase = 0;
    bool _acceptsTaps = false;
    rx::Subject<rx::Unit> _onFinish;
};

} // namespace Orchardy::Scripts::Quests
