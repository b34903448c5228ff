#pragma once
#include "rewards/records/PendingRewardData.h"
#include "ui/views/InnerView.h"

#include "platform/task/Task.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::scene { class ComponentSettings; class Node; class TemplateRegistry; }

namespace Orchardy::Scripts::Rewards {
class OnGrantRewardViewHolder;
}

// Its own namespace: the default reward window has a summary view of the same
// name over reward promises; this one lists the grant flow's older records.
namespace Orchardy::Scripts::Rewards::Grant {

// The reward list of the grant-reward window: lines of cells revealed one by
// one and a skip bar. The end of the bar or a tap on skip calls `callback`
// once per set-up. Settings: "rewardsHolder", "skipButton", "barImage"
// (paths), "rewardViewPrefab", "lineHolderPrefab" (template keys of a cell
// and a line).
class SummaryView : public Core::InnerView<std::vector<PendingRewardData>> {
public:
    static constexpr float rewardsOffset = 15.f;
    static constexpr float rewardSize = 200.f;
    static constexpr float _skipTimeDuration = 5.f;
    static constexpr float _maxRevealDelayTime = 0.15f;

    explicit SummaryView(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<platform::scene::TemplateRegistry> templates);

    void Setup(const std::vector<PendingRewardData>& rewards) override;
    // The skip button: no more reveals, the bar stops, the summary hides, then `callback`.
    void ForceSkip();

    // Set by the window: start paying.
    std::function<void()> callback;

    bool forceSkipped() const { return _forceSkipped; }
    const std::vector<OnGrantRewardViewHolder*>& rewardViews() const { return _rewardViews; }
    // The cells' lines, in order.
    const std::vector<platform::scene::Node*>& lines() const { return _lines; }

private:
    platform::scene::Node* Find(const std::string& path);
    void ClearRewards();
    void SetupRewards(const std::vector<PendingRewardData>& rewards);
    task::Task<void> RevealRewards(int generation);
    void StartSkipBar();
    void Claim();

    std::string _rewardsHolderPath, _skipButtonPath, _barImagePath, _rewardViewPrefab, _lineHolderPrefab;
    std::shared_ptr<platform::scene::TemplateRegistry> _templates;
    std::vector<OnGrantRewardViewHolder*> _rewardViews;
    std::vector<platform::scene::Node*> _lines;
    platform::tween::Tween _tweener;
    bool _forceSkipped = false;
    bool _claimed = false;
    // Each set-up starts its own reveals; the older ones stop at their next wait.
    int _generation = 0;
};

} // namespace Orchardy::Scripts::Rewards::Grant
