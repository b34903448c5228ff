/*
 * Lists the rewards in lines of cells, reveals the cells over time and runs a timed bar that leads
 * to paying. Setup resets the state, builds the cells, starts the reveals and then the bar. The
 * bar's end, a skip and a missing bar all go through Claim, whose flag lets one call per set-up
 * through. The generation counter tells a suspended reveal that its cells have been replaced.
 */
#include "rewards/grant/SummaryView.h"

#include "rewards/presentation/OnGrantRewardViewHolder.h"
#include "rewards/presentation/SummaryCells.h"
#include "rewards/records/LegacyRewardDataConverter.h"
#include "core/reporting/DebugExtension.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Object.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/Waits.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Orchardy::Scripts::Rewards::Grant {

SummaryView::SummaryView(platform::scene::ComponentSettings& settings)
    : _rewardsHolderPath(settings.GetString("rewardsHolder", "")),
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

// Set `callback` before calling this: without a bar image the claim happens inside this call, and
// a claim made with no callback is used up. The old bar is stopped before the claimed flag is
// reset, so it cannot claim for the new list.
void SummaryView::Setup(const std::vector<PendingRewardData>& rewards) {
    InnerView::Setup(rewards);
    _tweener.Kill(false);
    _forceSkipped = false;
    _claimed = false;
    ++_generation;
    ClearRewards();
    SetupRewards(rewards);
    Core::DebugExtension::ForgetWithReport(RevealRewards(_generation));
    if (auto* skip = Find(_skipButtonPath))
        if (auto* button = skip->GetComponent<platform::ui::Button>())
            button->OnClickAsObservable().Subscribe([this](const rx::Unit&) { ForceSkip(); }).AddTo(collector());
    StartSkipBar();
}

void SummaryView::ClearRewards() {
    // The cells were added under these lines, so the plain cell pointers are dropped together with
    // them.
    for (platform::scene::Node* line : _lines) platform::scene::Object::Destroy(line);
    _lines.clear();
    _rewardViews.clear();
}

void SummaryView::SetupRewards(const std::vector<PendingRewardData>& rewards) {
    auto* holder = Find(_rewardsHolderPath);
    if (!holder || !_templates) {
        platform::Log::Error("[GrantSummaryView] {} has no rewards holder or no templates", node().path());
        return;
    }
    const int perLine = SummaryCells::PerRow(*holder, rewardSize, rewardsOffset);
    // Starting at a full line makes the first reward open one, so the list of lines is never empty
    // when a cell is added. With 3 per line, 7 rewards give lines of 3, 3 and 1; no rewards give
    // no line.
    int inLine = perLine;
    for (const PendingRewardData& reward : rewards) {
        if (inLine == perLine) {
            platform::scene::Node* line = _templates->Instantiate(_lineHolderPrefab, *holder);
            if (!line) return;
            _lines.push_back(line);
            inLine = 0;
        }
        auto* cell = SummaryCells::Add(*_templates, _rewardViewPrefab, *_lines.back(), rewardSize, "GrantSummaryView");
        // Stopping here keeps the cells built so far; Setup still goes on to the reveals and the
        // bar.
        if (!cell) return;
        cell->Setup(LegacyRewardDataConverter::FromLegacy(reward));
        _rewardViews.push_back(cell);
        ++inLine;
    }
}

task::Task<void> SummaryView::RevealRewards(int generation) {
    if (_rewardViews.empty()) co_return;
    // Up to 6 cells appear 0.15 s apart; beyond that the step shrinks so that all are out in about
    // a second, for example 20 cells at 0.05 s, or 50 ms.
    const float revealDelay = std::min(_maxRevealDelayTime, 1.f / static_cast<float>(_rewardViews.size()));
    // Iterates over a copy, because a new Setup can empty the member while this task is waiting.
    const auto cells = _rewardViews;
    const auto alive = lifetimeToken();
    for (OnGrantRewardViewHolder* cell : cells) {
        auto wait = task::Delay(static_cast<int>(revealDelay * 1000.f + 0.5f), alive);
        co_await wait;
        // Must come before the cell is touched: a changed generation means ClearRewards has
        // already destroyed the lines of this copy.
        if (generation != _generation) co_return;
        if (_forceSkipped) continue;
        cell->RevealItem(0.4f, 0.f, platform::tween::Ease::OutBack, 1.2f);
    }
}

void SummaryView::StartSkipBar() {
    auto* barNode = Find(_barImagePath);
    auto* bar = barNode ? barNode->GetComponent<platform::ui::Image>() : nullptr;
    if (!bar) {
        // Without a bar nothing would ever start paying.
        platform::Log::Error("[GrantSummaryView] {} has no skip bar; paying starts at once", node().path());
        Claim();
        return;
    }
    bar->setFillAmount(1.f);
    // The bar drains from full to empty over the skip time, linked to this view's node because the
    // completion handler uses the view.
    _tweener = platform::tween::To([bar] { return bar->fillAmount(); }, [bar](float v) { bar->setFillAmount(v); }, 0.0f,
                                   _skipTimeDuration)
                   .SetLink(&node())
                   .OnComplete([this] { Claim(); });
}

void SummaryView::ForceSkip() {
    _forceSkipped = true;
    _tweener.Kill(false);
    Hide();
    Claim();
}

void SummaryView::Claim() {
    if (_claimed) return;
    // Set before the call, so a callback that leads back here, through ForceSkip for example, does
    // not run a second time.
    _claimed = true;
    if (callback) callback();
}

} // namespace Orchardy::Scripts::Rewards::Grant
