/*
 * Holds the state of a reward list from filling to hiding. One of the Construct overloads comes
 * first, then Setup, which makes the cells that the reveal and the position look-up work on.
 * PlayAppear and RunSkipBar are coroutines that go on using the view after their waits.
 */
#pragma once
#include "rewards/presentation/IRewardPresentationService.h"
#include "ui/views/InnerView.h"

#include "platform/tween/Tween.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::scene { class ComponentSettings; class Node; class TemplateRegistry; }

namespace Orchardy::Scripts::Rewards {

class IRewardPresenter;
class IRewardPromise;
class OnGrantRewardViewHolder;

struct SummaryViewData {
    std::shared_ptr<IRewardPromise> mainPromise;
    std::shared_ptr<IRewardPresenter> mainPresenter;
    // Cells are made in this order; an entry is dereferenced without a test, so none may be null.
    std::vector<std::shared_ptr<IRewardPromise>> presentedRewards;
    // True hides the header image; mainPresenter and mainPromise are read only when this is false,
    // and the header's sprite needs both.
    bool isSingleReward = true;
};

// The reward list of the default reward window: rows of cells, reveal one by
// one, a skip bar. Settings: "headerImage", "title", "rewardsHolder",
// "skipButton", "barImage" (paths), "rewardViewPrefab", "lineHolderPrefab"
// (template keys of a cell and a row).
class SummaryView : public Core::InnerView<SummaryViewData> {
public:
    static constexpr float kRewardsOffset = 15.f;
    static constexpr float kRewardSize = 200.f;
    // In seconds; the countdown lasts this long with or without a bar image.
    static constexpr float kSkipTimeDuration = 5.f;
    static constexpr float kMaxRevealDelayTime = 0.15f;

    explicit SummaryView(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<platform::scene::TemplateRegistry> templates);

    void Setup(const SummaryViewData& data) override;
    task::Task<void> PlayAppear();
    task::Task<void> RunSkipBar();
    StartPositions GetRewardViewPositions();
    void ForceSkip();

    bool forceSkipped() const { return _forceSkipped; }
    const std::vector<std::pair<std::string, OnGrantRewardViewHolder*>>& rewardViews() const { return _rewardViews; }

private:
    platform::scene::Node* Find(const std::string& path);
    platform::scene::Node* NewRow(platform::scene::Node& holder);

    std::string _headerImagePath, _titlePath, _rewardsHolderPath, _skipButtonPath, _barImagePath;
    std::string _rewardViewPrefab, _lineHolderPrefab;
    std::shared_ptr<platform::scene::TemplateRegistry> _templates;
    // The pointers are borrowed: the cells sit under the rows in the scene, so an entry is good
    // only while its node exists.
    std::vector<std::pair<std::string, OnGrantRewardViewHolder*>> _rewardViews;
    platform::tween::Tween _tweener;
    bool _forceSkipped = false;
};

} // namespace Orchardy::Scripts::Rewards
