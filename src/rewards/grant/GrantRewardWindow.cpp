/*
 * Runs the window's show as a chain of coroutines: OnShowed starts ShowSequence, which awaits
 * RunShowSteps, which waits for the summary when the data asks for one and then awaits
 * GrantRewards. The lifetime token ties the chain to the window: its cancellation ends both the
 * summary wait and the payment wait. Errors from the steps gather in ShowSequence, so the flow's
 * callback runs after success, failure or cancellation alike. Scene nodes are looked up by path at
 * each use; missing title or icon nodes are tolerated, while a missing animation layer, or a
 * missing summary view that was asked for, stops the steps before anything is paid.
 */
#include "rewards/grant/GrantRewardWindow.h"

#include "core/audio/ISoundService.h"
#include "data/static_data/IStaticDataService.h"
#include "events/coin_craze/ICoinCrazeService.h"
#include "merge_field/model/IMergeFieldAnimationConfig.h"
#include "merge_screen/tools/IPlayerInventoryService.h"
#include "progress/IPlayerProgressService.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/grant/GrantRewardService.h"
#include "rewards/grant/SummaryView.h"
#include "rewards/presentation/IRewardPresenter.h"
#include "rewards/presentation/IRewardPresenterResolver.h"
#include "rewards/records/LegacyRewardDataConverter.h"
#include "rewards/service/IPendingRewardService.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/rx/MessageBroker.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/task/CompletionSource.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/WhenAny.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Rewards {

namespace {

// Used when the data has no source id or no decor entry matches it. A matching entry's title is
// taken as it is, even when empty.
constexpr const char* kDefaultTitle = "Your rewards";

// An absent setting gives an empty set, so each source gets the default title and no icon.
// Problems found while parsing are attached to the setting, and the configs that were read are
// still used.
GrantRewardDecorConfigs ReadDecorConfigs(platform::scene::ComponentSettings& settings) {
    const nlohmann::json* raw = settings.GetRaw("decorConfigs");
    if (!raw) return {};
    std::string problems;
    GrantRewardDecorConfigs configs = GrantRewardDecorConfigs::FromJson(*raw, &problems);
    if (!problems.empty()) settings.AddProblem("decorConfigs", problems);
    return configs;
}

} // namespace

GrantRewardWindow::GrantRewardWindow(platform::scene::ComponentSettings& settings)
    : Window(settings),
      _sourceIconPath(settings.GetString("sourceIcon", "")),
      _titlePath(settings.GetString("title", "")),
      _summaryViewPath(settings.GetString("summaryView", "")),
      _animationLayerPath(settings.GetString("animationLayer", "")),
      _decorConfigs(ReadDecorConfigs(settings)) {}

GrantRewardWindow::~GrantRewardWindow() = default;

void GrantRewardWindow::Construct(di::Resolver& resolver) {
    Window::Construct(resolver);
    // Every one of these pays some kind of record; a missing binding is a wiring error.
    _grantRewardService = resolver.Resolve<GrantRewardService>();
    GrantRewardPayment::Collaborators c;
    c.grantRewardService = _grantRewardService.get();
    c.pendingRewardService = resolver.Resolve<IPendingRewardService>();
    c.currencyService = resolver.Resolve<ICurrencyService>();
    c.staticDataService = resolver.Resolve<Data::IStaticDataService>();
    c.animationConfig = resolver.Resolve<MergeField::IMergeFieldAnimationConfig>();
    c.playerInventoryService = resolver.Resolve<MergeScreen::Tools::IPlayerInventoryService>();
    c.playerProgressService = resolver.Resolve<Progress::IPlayerProgressService>();
    c.coinCrazeService = resolver.Resolve<SpecialEvents::CoinCraze::ICoinCrazeService>();
    c.soundService = soundService();
    c.broker = resolver.Resolve<rx::MessageBroker>();
    // Optional here: the window side (a container without window inputs).
    Construct(std::move(c), resolver.TryResolve<IRewardPresenterResolver>());
}

// The resolver overload ends here too. This must run before paying starts: GrantRewards hands both
// members to the payment and throws when the service pointer is null.
void GrantRewardWindow::Construct(GrantRewardPayment::Collaborators collaborators,
                                  std::shared_ptr<IRewardPresenterResolver> presenters) {
    _collaborators = std::move(collaborators);
    _presenters = std::move(presenters);
}

// An unset path yields null without asking the node tree, so callers need just one null check for
// unset and not found.
platform::scene::Node* GrantRewardWindow::Find(const std::string& path) {
    return path.empty() ? nullptr : node().Find(path);
}

Grant::SummaryView* GrantRewardWindow::summaryView() {
    auto* n = Find(_summaryViewPath);
    return n ? n->GetComponent<Grant::SummaryView>() : nullptr;
}

platform::scene::Node* GrantRewardWindow::animationLayer() {
    return Find(_animationLayerPath);
}

void GrantRewardWindow::Setup(const GrantRewardWindowData& data) {
    Window::Setup(data);
    if (data.withSummaryView) {
        ShowDecor(data);
    } else {
        // Without a summary, RunShowSteps goes straight to paying, so nothing later would hide
        // these nodes before the payment starts.
        HideDecor();
        if (auto* summary = summaryView()) summary->Hide();
    }
}

void GrantRewardWindow::HideDecor() {
    if (auto* icon = Find(_sourceIconPath)) icon->SetActive(false);
    if (auto* title = Find(_titlePath)) title->SetActive(false);
}

void GrantRewardWindow::ShowDecor(const GrantRewardWindowData& data) {
    // A non-null decor implies that sourceId has a value, which is what makes dereferencing it in
    // the warning below valid.
    const GrantRewardDecorConfigs::DecorConfig* decor = data.sourceId ? _decorConfigs.Find(*data.sourceId) : nullptr;
    if (auto* titleNode = Find(_titlePath)) {
        titleNode->SetActive(true);
        if (auto* text = titleNode->GetComponent<platform::ui::Text>()) text->setText(decor ? decor->title : kDefaultTitle);
    }
    auto* iconNode = Find(_sourceIconPath);
    if (!iconNode) return;
    const platform::ui::UiSystem* ui = platform::ui::UiSystem::Of(*iconNode);
    const platform::render::Sprite* sprite = nullptr;
    if (decor && !decor->icon.empty()) {
        // A missing UI system or sprite library counts as a sprite not found: it is logged and the
        // icon stays hidden.
        sprite = ui && ui->sprites() ? ui->sprites()->FindSprite(decor->icon) : nullptr;
        if (!sprite) platform::Log::Warning("[GrantRewardWindow] no sprite {} for the source {}", decor->icon, *data.sourceId);
    }
    // The image is set even when the sprite is null, so a second Setup with another source does
    // not keep the earlier picture.
    iconNode->SetActive(sprite != nullptr);
    if (auto* image = iconNode->GetComponent<platform::ui::Image>()) image->setSprite(sprite);
}

void GrantRewardWindow::OnShowed() {
    Window::OnShowed();
    // Kept in the member instead of awaited, so showing the window does not wait for the claim or
    // the payment.
    _showSequence = ShowSequence();
}

task::Task<void> GrantRewardWindow::ShowSequence() {
    // Copies: the window may be gone when this resumes.
    const auto alive = lifetimeToken();
    // Missing window data gives an empty callback here; RunShowSteps then throws, and the case is
    // reported and closed like other failures.
    const auto onAllRewardsGranted = _data ? _data->onAllRewardsGranted : nullptr;
    try {
        auto steps = RunShowSteps();
        co_await steps;
    } catch (const task::OperationCanceledException&) {
        // Taken down from outside: the flow still hears of it below.
    } catch (...) {
        // Reported and not rethrown, so control still reaches the close and the callback below.
        Core::DebugExtension::ReportException(std::current_exception());
        platform::Log::Warning("[GrantRewardWindow] the show sequence failed; closing the window");
    }
    // A window left open would hold the grant flow, and every queued event
    // behind it; records not confirmed stay promised for the next grant.
    if (!alive.IsCancellationRequested()) Core::DebugExtension::ForgetWithReport(CloseWindow());
    if (onAllRewardsGranted) onAllRewardsGranted();
}

task::Task<void> GrantRewardWindow::RunShowSteps() {
    if (!_data) throw std::logic_error("GrantRewardWindow: shown without window data");
    if (_data->withSummaryView) {
        auto* summary = summaryView();
        // Throwing before GrantRewards means no record is paid without the summary that was asked
        // for.
        if (!summary) throw std::runtime_error("GrantRewardWindow: no summary view at '" + _summaryViewPath + "'");
        auto claimed = WaitForSummary(*summary);
        co_await claimed;
    }
    auto paying = GrantRewards();
    co_await paying;
}

// Waits until the summary's callback fires or the window's lifetime ends. Both lambdas hold copies
// of one completion source, and the Try calls let the first outcome win and make a later one
// harmless.
task::Task<void> GrantRewardWindow::WaitForSummary(Grant::SummaryView& summary) {
    task::CompletionSource<void> claimed;
    auto registration = lifetimeToken().Register([claimed]() mutable { claimed.TrySetCanceled(); });
    // Set before Setup, so a claim raised during Setup would already complete the source and the
    // wait below would end at once.
    summary.callback = [claimed]() mutable { claimed.TrySetResult(); };
    // The summary lists a copy: the live list shrinks while paying.
    summary.Setup(_data->rewardsToGrant ? _data->rewardsToGrant() : std::vector<PendingRewardData>{});
    auto wait = claimed.task();
    try {
        co_await wait;
    } catch (...) {
        // Only locals are touched on this path, because after a cancellation the window may
        // already be gone.
        registration.Dispose();
        throw;
    }
    registration.Dispose();
}

task::Task<void> GrantRewardWindow::GrantRewards() {
    if (auto* summary = summaryView()) summary->Hide();
    platform::scene::Node* layer = animationLayer();
    if (!layer) throw std::runtime_error("GrantRewardWindow: no animation layer at '" + _animationLayerPath + "'");
    if (!_collaborators.grantRewardService) throw std::logic_error("GrantRewardWindow: not constructed");

    // Asks for the list again instead of reusing the summary's copy. If the callback gave two
    // records then and gives three now, three are paid.
    _paidRewards = _data->rewardsToGrant ? _data->rewardsToGrant() : std::vector<PendingRewardData>{};
    // The payment reads this fixed list, so records leaving the promised list as they are
    // confirmed do not shift what it walks through. Confirmations are passed on, but
    // onAllRewardsGranted is not: ShowSequence calls it once, after the close has been started.
    GrantRewardWindowData snapshot(
        [rewards = _paidRewards] { return rewards; }, _data->withSummaryView, nullptr, _data->onRewardGrantConfirmed,
        _data->sourceId);
    auto icons = std::make_shared<IconCache>();
    // The lambda captures the cache and the presenters, not the window, so pictures can still be
    // resolved for flights that outlast it.
    _payment = std::make_shared<GrantRewardPayment>(
        _collaborators,
        [icons, presenters = _presenters](const PendingRewardData& reward) { return IconOf(reward, presenters, *icons); },
        *layer);
    auto paying = Pay(_payment, icons, std::move(snapshot), lifetimeToken());
    // The window's end must end this wait even while flights still wind down.
    task::CompletionSource<void> gone;
    auto registration = lifetimeToken().Register([gone]() mutable { gone.TrySetCanceled(); });
    // The second source is only ever canceled, never given a result, so while the window lives
    // this wait lasts until the payment ends.
    auto first = task::WhenAny(paying, gone.task());
    try {
        co_await first;
    } catch (...) {
        registration.Dispose();
        throw;
    }
    registration.Dispose();
}

// Static, with its parameters taken by value, so the coroutine frame owns the snapshot and the
// token and no step reads the window's members.
task::Task<void> GrantRewardWindow::Pay(std::shared_ptr<GrantRewardPayment> payment, std::shared_ptr<IconCache> icons,
                                        GrantRewardWindowData snapshot, task::CancellationToken lifetime) {
    // Holding the payment and its pictures here keeps them until its last
    // step has ended, also when the window is destroyed first.
    const auto keep = std::make_pair(payment, icons);
    auto steps = payment->GrantRewards(snapshot, lifetime);
    co_await steps;
}

// Converts the old record to the form presenters take, then asks for the collected sprite. No
// resolver, no presenter or no sprite all give null, meaning no picture.
const platform::render::Sprite* GrantRewardWindow::IconOf(const PendingRewardData& reward,
                                                          const std::shared_ptr<IRewardPresenterResolver>& presenters,
                                                          IconCache& icons) {
    if (!presenters) return nullptr;
    const RewardData data = LegacyRewardDataConverter::FromLegacy(reward);
    const auto presenter = presenters->Resolve(data, std::nullopt);
    auto sprite = presenter ? presenter->ResolveCollectedSprite(data) : nullptr;
    if (!sprite) return nullptr;
    // The caller gets a raw pointer, so the cache must hold a share first. Each successful call
    // adds an entry: three records with the same picture add three, and none is dropped before the
    // cache itself goes.
    icons.push_back(sprite);
    return sprite.get();
}

} // namespace Orchardy::Scripts::Rewards
