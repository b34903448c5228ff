/*
 * Builds the reward list from the presented promises, reveals it cell by cell and hides it when
 * time runs out or the player skips. Construct has to supply the template registry before Setup,
 * and Setup fills _rewardViews, which PlayAppear and GetRewardViewPositions then read. The
 * countdown in RunSkipBar and the skip button both lead to Hide. They share _forceSkipped, which
 * stops a running reveal and makes a later RunSkipBar hide at once.
 */
#include "rewards/presentation/SummaryView.h"

#include "rewards/presentation/IRewardPresenter.h"
#include "rewards/presentation/OnGrantRewardViewHolder.h"
#include "rewards/presentation/SummaryCells.h"
#include "rewards/service/IRewardPromise.h"

#include "platform/core/Log.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/di/Resolver.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/Waits.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Orchardy::Scripts::Rewards {

SummaryView::SummaryView(platform::scene::ComponentSettings& settings)
    : _headerImagePath(settings.GetString("headerImage", "")),
      _titlePath(settings.GetString("title", "")),
      _rewardsHolderPath(settings.GetString("rewardsHolder", "")),
      _skipButtonPath(settings.GetString("skipButton", "")),
      _barImagePath(settings.GetString("barImage", "")),
      _rewardViewPrefab(settings.GetString("rewardViewPrefab", "")),
      _lineHolderPrefab(settings.GetString("lineHolderPrefab", "")) {}

void SummaryView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    Construct(resolver.Resolve<platform::scene::TemplateRegistry>());
}

void SummaryView::Construct(std::shared_ptr<platform::scene::TemplateRegistry> templates) {
    _templates = std::move(templates);
}

platform::scene::Node* SummaryView::Find(const std::string& path) {
    return path.empty() ? nullptr : node().Find(path);
}

platform::scene::Node* SummaryView::NewRow(platform::scene::Node& holder) {
    return _templates->Instantiate(_lineHolderPrefab, holder);
}

void SummaryView::Setup(const SummaryViewData& data) {
    InnerView::Setup(data);
    auto* holder = Find(_rewardsHolderPath);
    if (!holder || !_templates) {
        platform::Log::Error("[SummaryView] {} has no rewards holder or no templates", node().path());
        return;
    }
    // Cell size and gap add up to a step of 215, so a holder 1000 wide takes 1000 / 215 = 4 cells
    // to a row.
    const int cellsPerRow = SummaryCells::PerRow(*holder, kRewardSize, kRewardsOffset);
    auto* row = NewRow(*holder);
    int count = 0;
    for (const auto& promise : data.presentedRewards) {
        if (!row) break;
        // A further row is made only when another reward is waiting for it: with 4 to a row, 8
        // rewards fill two rows and leave no empty third.
        if (count == cellsPerRow) {
            row = NewRow(*holder);
            count = 0;
            if (!row) break;
        }
        auto* cell = SummaryCells::Add(*_templates, _rewardViewPrefab, *row, kRewardSize, "SummaryView");
        if (!cell) break;
        cell->Setup(promise->data());
        // Paired with the promise's uid, so GetRewardViewPositions can tell which reward a cell
        // shows.
        _rewardViews.emplace_back(promise->uid(), cell);
        ++count;
    }

    if (auto* title = Find(_titlePath))
        if (auto* text = title->GetComponent<platform::ui::Text>()) text->setText("Your rewards");
    if (auto* header = Find(_headerImagePath)) {
        header->SetActive(!data.isSingleReward);
        if (!data.isSingleReward && data.mainPresenter && data.mainPromise)
            if (auto* image = header->GetComponent<platform::ui::Image>())
                image->setSprite(data.mainPresenter->ResolveSprite(data.mainPromise->data()).sprite.get());
    }
    if (auto* skip = Find(_skipButtonPath))
        if (auto* button = skip->GetComponent<platform::ui::Button>())
            button->OnClickAsObservable().Subscribe([this](const rx::Unit&) { ForceSkip(); }).AddTo(collector());
}

task::Task<void> SummaryView::PlayAppear() {
    if (_rewardViews.empty()) co_return;
    // Up to six cells keep the 0.15 s cap; beyond that the pauses add up to about one second, for
    // example 20 cells at 1 / 20 = 0.05 s, passed on as 50 ms.
    const float revealDelay = std::min(kMaxRevealDelayTime, 1.f / static_cast<float>(_rewardViews.size()));
    // The loop suspends at each delay, so it walks a copy that a change to _rewardViews in between
    // can't invalidate.
    const auto cells = _rewardViews;
    for (const auto& [uid, cell] : cells) {
        co_await task::Delay(static_cast<int>(revealDelay * 1000.f + 0.5f), lifetimeToken());
        // Tested after the wait, since a skip can arrive while the delay is running.
        if (_forceSkipped) break;
        cell->RevealItem(0.4f, 0.f, platform::tween::Ease::OutBack, 1.f);
    }
}

task::Task<void> SummaryView::RunSkipBar() {
    if (_forceSkipped) {
        Hide();
        co_return;
    }
    // Taken before the wait and kept in the coroutine, so the check afterwards reads no member of
    // a view that may be gone.
    const auto alive = lifetimeToken();
    auto* barNode = Find(_barImagePath);
    auto* bar = barNode ? barNode->GetComponent<platform::ui::Image>() : nullptr;
    if (bar) {
        _tweener = platform::tween::To([bar] { return bar->fillAmount(); }, [bar](float v) { bar->setFillAmount(v); },
                                       0.0f, kSkipTimeDuration)
                       .SetLink(&node());
        co_await platform::tween::AsTask(_tweener);
    } else {
        co_await task::Delay(static_cast<int>(kSkipTimeDuration * 1000.f), lifetimeToken());
    }
    // A bar killed by the view's own teardown ends here, with nothing left to hide.
    if (alive.IsCancellationRequested()) throw task::OperationCanceledException(alive);
    Hide();
}

StartPositions SummaryView::GetRewardViewPositions() {
    StartPositions positions;
    for (const auto& [uid, cell] : _rewardViews) {
        const auto* rect = cell->node().GetComponent<platform::ui::RectTransform>();
        if (!rect) {
            const auto p = cell->node().position();
            positions[uid] = {p.x, p.y};
            continue;
        }
        platform::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        // The midpoint of two opposite corners is the centre: (100, 50) and (300, 250) give (200,
        // 150).
        positions[uid] = {(corners[0].x + corners[2].x) / 2.f, (corners[0].y + corners[2].y) / 2.f};
    }
    return positions;
}

void SummaryView::ForceSkip() {
    // Set before the view hides, so PlayAppear stops at its next step instead of revealing more
    // cells.
    _forceSkipped = true;
    _tweener.Kill(false);
    Hide();
}

} // namespace Orchardy::Scripts::Rewards
