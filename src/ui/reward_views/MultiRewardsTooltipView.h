#pragma once
#include "ui/reward_views/MultiRewardsTooltipData.h"
#include "ui/views/InnerView.h"

#include "platform/rx/Disposable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
class TemplateRegistry;
} // namespace platform::scene
namespace platform::ui {
class RectTransform;
}

namespace Orchardy::Scripts::Core {

class RewardTooltipView;
class RewardWithTooltipView;

// A bubble listing rewards, one reward line each (with its own info button
// where the tooltip config has a tooltip). Once the lines are laid out it is
// placed, popped in, kept open and closed like a single-reward tooltip: the
// bubble itself is a RewardTooltipView on the node given as "bubble", set up
// without a reward. Never reused.
//
// Template settings (paths below the node): "bubble" (empty: own node),
// "lines" (where the lines go), "rewardWithTooltipPrefab" (template key of a
// reward line, a RewardWithTooltipView).
class MultiRewardsTooltipView : public InnerView<MultiRewardsTooltipData> {
public:
    explicit MultiRewardsTooltipView(platform::scene::ComponentSettings& settings);

    using InnerView<MultiRewardsTooltipData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<const platform::scene::TemplateRegistry> templates);

    void Setup(const MultiRewardsTooltipData& data) override;

    // Raised once, when the bubble has closed and is about to go.
    rx::Observable<rx::Unit> OnTooltipDestroyed() const { return _onTooltipDestroyed; }
    RewardTooltipView* bubble() const { return _bubble.get(); }
    const std::vector<RewardWithTooltipView*>& lines() const { return _lines; }

protected:
    void Awake() override;

private:
    task::Task<void> SetupLines();

    std::string _bubblePath, _linesPath, _rewardWithTooltipPrefab;
    std::shared_ptr<const platform::scene::TemplateRegistry> _templates;
    platform::scene::Ref<RewardTooltipView> _bubble;
    platform::scene::Ref<platform::ui::RectTransform> _linesRoot;
    std::vector<RewardWithTooltipView*> _lines;
    rx::Subject<rx::Unit> _onTooltipDestroyed;
    rx::Disposable _bubbleDestroyed;
};

} // namespace Orchardy::Scripts::Core
