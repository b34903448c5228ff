#include "orders/panel/RewardsAndChoresHolder.h"

#include "merge_screen/views/MergeFieldRewardView.h"
#include "orders/panel/ChoresCardView.h"

#include "platform/rx/Observable.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/task/Forget.h"
#include "platform/task/Waits.h"
#include "platform/ui/LayoutRebuilder.h"

namespace Orchardy::Scripts::Orders {

namespace {
template <class T>
T* FindOn(platform::scene::Node& root, const std::string& path) {
    platform::scene::Node* found = path.empty() ? nullptr : root.Find(path);
    return found ? found->GetComponent<T>() : nullptr;
}
} // namespace

RewardsAndChoresHolder::RewardsAndChoresHolder(platform::scene::ComponentSettings& settings)
    : _choresCardPath(settings.GetString("choresCardView", "")), _rewardViewPath(settings.GetString("mergeFieldRewardView", "")) {}

void RewardsAndChoresHolder::Awake() {
    _choresCardView = FindOn<ChoresCardView>(node(), _choresCardPath);
    _mergeFieldRewardView = FindOn<MergeScreen::MergeFieldRewardView>(node(), _rewardViewPath);
}

void RewardsAndChoresHolder::Setup() {
    InnerView::Setup();
    _setUp = true;
    rx::Observable<bool> chores = _choresCardView ? _choresCardView->isChoreFulfilledRx().AsObservable()
                                                  : rx::Observable<bool>::Return(false);
    rx::Observable<bool> rewards = _mergeFieldRewardView ? _mergeFieldRewardView->hasPendingRewardsRx().AsObservable()
                                                         : rx::Observable<bool>::Return(false);
    collector().Add(chores.CombineLatest(rewards, [](const bool& a, const bool& b) { return a || b; })
                        .DistinctUntilChanged()
                        .Subscribe([this](const bool& shown) { node().SetActive(shown); }));
}

void RewardsAndChoresHolder::OnRectTransformDimensionsChange() {
    if (!_setUp || destroyed()) return;
    task::Forget(RebuildNextFrame(lifetimeToken()));
}

task::Task<void> RewardsAndChoresHolder::RebuildNextFrame(task::Lifetime life) {
    co_await task::NextFrame(life.token());
    if (!node().activeInHierarchy() || !enabled()) co_return;
    if (auto* rect = node().GetComponent<platform::ui::RectTransform>()) platform::ui::LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

} // namespace Orchardy::Scripts::Orders
