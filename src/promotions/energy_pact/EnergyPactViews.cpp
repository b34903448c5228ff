/*
 * Shows the promotion to the player and turns clicks into calls on IEnergyPactService, which holds
 * the state the views read back. Setting up the main window builds mission rows that start from
 * the coins seen at the last opening; once it is shown, the current total is marked as seen and
 * the bars fill up to it. Rows report claims and locked claim attempts as events, and the window
 * answers by moving the row or opening the rewards-locked window. The badge takes newly gained
 * coins from the service, plays them as a label and then punches. Coroutines that touch a view
 * after an await first read it again through a scene Ref.
 */
#include "promotions/energy_pact/EnergyPactViews.h"

#include "core/time/TimeConverter.h"
#include "core/time/TimerV2.h"
#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "rewards/presentation/IRewardPresentationService.h"
#include "rewards/presentation/RewardViewHolder.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/RewardPromise.h"
#include "shop/purchases/IPurchaseService.h"
#include "core/reporting/DebugExtension.h"
#include "core/reporting/ReactiveEx.h"
#include "ui/rewards/AnimatedLockView.h"
#include "ui/views/ViewKey.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/windows/IWindowService.h"

#include <algorithm>
#include <fmt/format.h>

namespace Orchardy::Scripts::Promotions {

using platform::scene::FindComponentAt;
namespace tw = platform::tween;

namespace {

// An empty path means the part was not configured and gives null. The path settings default to an
// empty string, so optional parts can simply be left out of the scene data.
platform::scene::Node* FindNode(const platform::scene::Node& root, const std::string& path) {
    return path.empty() ? nullptr : root.Find(path);
}

void SetActive(platform::scene::Node* node, bool active) {
    if (node) node->SetActive(active);
}

// Gives null when the name is empty or when the node has no UI system or sprite source. Callers
// then keep the image they already have.
const platform::render::Sprite* FindSprite(const platform::scene::Node& node, const std::string& name) {
    const platform::ui::UiSystem* ui = platform::ui::UiSystem::Of(node);
    return !name.empty() && ui && ui->sprites() ? ui->sprites()->FindSprite(name) : nullptr;
}

platform::Vector3 Scaled(platform::Vector3 scale, float factor) { return {scale.x * factor, scale.y * factor, scale.z * factor}; }

} // namespace

// --- mission row ---

EnergyPactMissionView::EnergyPactMissionView(platform::scene::ComponentSettings& settings)
    : _descriptionPath(settings.GetString("description", "")),
      _progressBarPath(settings.GetString("progressBar", "")),
      _progressContainerPath(settings.GetString("progressContainer", "")),
      _rewardPath(settings.GetString("reward", "")),
      _lockPath(settings.GetString("lock", "")),
      _claimButtonPath(settings.GetString("claimButton", "")),
      _claimButtonContainerPath(settings.GetString("claimButtonContainer", "")),
      _claimedIconPath(settings.GetString("claimedIcon", "")),
      _backgroundPath(settings.GetString("background", "")),
      _overlayPath(settings.GetString("completedOverlay", "")),
      _completedSpriteName(settings.GetString("completedSprite", "")),
      _uncompletedSpriteName(settings.GetString("uncompletedSprite", "")) {}

void EnergyPactMissionView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    Construct(resolver.Resolve<IEnergyPactService>(), resolver.Resolve<Rewards::IRewardService>(),
              resolver.Resolve<Rewards::IRewardPresentationService>());
}

// Takes the services directly, so a row can be wired without a resolver; the resolver overload
// ends up here too.
void EnergyPactMissionView::Construct(std::shared_ptr<IEnergyPactService> pact, std::shared_ptr<Rewards::IRewardService> rewards,
                                      std::shared_ptr<Rewards::IRewardPresentationService> presenter) {
    _pact = std::move(pact);
    _rewards = std::move(rewards);
    _presenter = std::move(presenter);
}

// Looks up the parts once. A part that isn't found stays null, which is why the methods below test
// each one before using it.
void EnergyPactMissionView::Awake() {
    InnerView::Awake();
    _description = FindComponentAt<platform::ui::Text>(node(), _descriptionPath);
    _progressBar = FindComponentAt<Core::ProgressBar>(node(), _progressBarPath);
    _progressContainer = FindNode(node(), _progressContainerPath);
    _reward = FindComponentAt<Rewards::RewardViewHolder>(node(), _rewardPath);
    _lock = FindComponentAt<UI::AnimatedLockView>(node(), _lockPath);
    _claimButton = FindComponentAt<platform::ui::Button>(node(), _claimButtonPath);
    _claimButtonContainer = FindNode(node(), _claimButtonContainerPath);
    _claimedIcon = FindNode(node(), _claimedIconPath);
    _background = FindComponentAt<platform::ui::Image>(node(), _backgroundPath);
    _overlay = FindComponentAt<platform::ui::Image>(node(), _overlayPath);
    _canvasGroup = node().GetComponent<platform::ui::CanvasGroup>();
}

platform::ui::RectTransform* EnergyPactMissionView::rectTransform() const {
    return node().GetComponent<platform::ui::RectTransform>();
}

// While the override is set, the row shows the coins from the last window opening instead of the
// live total. This holds the bar at its old value until AnimateToCurrentState drops the override.
int32_t EnergyPactMissionView::effectiveCoins() const {
    if (_displayCoinsOverride) return *_displayCoinsOverride;
    return _pact ? _pact->totalCoinsCollected() : 0;
}

// Needs Awake to have run: without the parts found there, the row gets neither its reward view nor
// its click handler. The starting coins are copied into the row, so marking progress as seen later
// doesn't disturb the pending animation.
void EnergyPactMissionView::Initialize(int missionIndex, const EnergyPactMissionData& mission, int32_t initialDisplayCoins) {
    _missionIndex = missionIndex;
    _mission = mission;
    _displayCoinsOverride = initialDisplayCoins;
    if (Rewards::RewardViewHolder* reward = _reward.get()) reward->Setup(_mission.reward);
    // Drops the handler of an earlier Initialize first; otherwise one click would be handled
    // twice.
    _claimSubscription.Dispose();
    if (_claimButton)
        _claimSubscription = Core::ReactiveEx::OnClickThrottleRx(_claimButton->OnClickAsObservable(), 0.2)
                                 .Subscribe([this](const rx::Unit&) { OnClaimClicked(); });
    RefreshState();
}

// A claim outranks the coin count, so a claimed row stays claimed whatever number is displayed.
// For the rest the target itself counts as reached: with a target of 50, 49 coins give InProgress
// and 50 give Completed.
void EnergyPactMissionView::RefreshState() {
    if (!_pact) return;
    if (_pact->IsMissionClaimed(_missionIndex))
        ApplyLook(ELook::Claimed);
    else if (effectiveCoins() < _mission.targetCoins)
        ApplyLook(ELook::InProgress);
    else
        ApplyLook(ELook::Completed);
}

// Sets the parts that differ between looks each time, so any look can follow any other without
// leftovers from the previous one. The purchase state is read here as well, which is why a
// purchase has to be followed by a refresh.
void EnergyPactMissionView::ApplyLook(ELook look) {
    _look = look;
    const bool bought = _pact && _pact->isPurchased();
    if (platform::ui::Image* background = _background.get())
        if (const platform::render::Sprite* sprite =
                FindSprite(node(), look == ELook::InProgress ? _uncompletedSpriteName : _completedSpriteName))
            background->setSprite(sprite);
    SetActive(_progressContainer, look == ELook::InProgress);
    // Depends on the look and not on the purchase: before buying, a completed row shows its claim
    // button too, and the click leads to the rewards-locked window.
    SetActive(_claimButtonContainer, look == ELook::Completed);
    SetActive(_claimedIcon, look == ELook::Claimed);
    if (UI::AnimatedLockView* lock = _lock.get()) {
        // The lock stands for a reward that still needs the purchase, so it goes away once the
        // pact is bought or the mission is claimed.
        if (look != ELook::Claimed && !bought)
            lock->Show();
        else
            lock->Hide();
    }
    if (_canvasGroup) _canvasGroup->alpha = look == ELook::Claimed ? 0.5f : 1.0f;
    // Switches off an overlay left on by an earlier flash. FlashOverlay must therefore run after
    // ApplyLook, as it does in AnimateToCurrentState.
    if (platform::ui::Image* overlay = _overlay.get()) overlay->node().SetActive(false);
    if (look == ELook::InProgress) {
        if (platform::ui::Text* description = _description.get())
            description->setText(fmt::format("Collect {} coins", _mission.targetCoins));
        if (Core::ProgressBar* bar = _progressBar.get()) {
            // Coins count towards all missions at once and can exceed this target. Clamping makes
            // 120 coins against a target of 100 show as 100 of 100.
            bar->Setup(std::min(effectiveCoins(), _mission.targetCoins), _mission.targetCoins);
            bar->UpdateProgress();
        }
    }
}

bool EnergyPactMissionView::isClaimedLook() const { return _look == ELook::Claimed; }
bool EnergyPactMissionView::isCompletedLook() const { return _look == ELook::Completed; }

// Before the purchase the click only raises an event, which the window turns into the
// rewards-locked window. After it, the mission is marked as claimed first and rewarded second, so
// a repeated click finds the claim and stops.
void EnergyPactMissionView::OnClaimClicked() {
    PlaySound("ClickClip");
    if (!_pact) return;
    if (!_pact->isPurchased()) {
        _onClaimAttemptBeforePurchase.OnNext(rx::Unit{});
        return;
    }
    if (_pact->IsMissionClaimed(_missionIndex)) return;
    _pact->ClaimMission(_missionIndex);
    // Reads the claim back because ClaimMission returns nothing. If the service did not record it,
    // no reward is registered and the row keeps its look.
    if (!_pact->IsMissionClaimed(_missionIndex)) return;
    if (_rewards) {
        std::shared_ptr<Rewards::RewardPromise> promise = _rewards->Register(_mission.reward);
        platform::Vector2 from{};
        if (Rewards::RewardViewHolder* reward = _reward.get())
            if (auto* rect = reward->node().GetComponent<platform::ui::RectTransform>()) {
                platform::Vector3 corners[4];
                rect->GetWorldCorners(corners);
                // Opposite corners give the centre of the reward icon, where the presentation
                // starts. Corners at (100, 200) and (180, 260) give (140, 230). Without a reward
                // view, from stays at zero.
                from = {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
            }
        if (promise && _presenter)
            _presenter->PresentAndGrant(promise, from, false);
        else if (promise)
            promise->Grant(false);
    }
    ApplyLook(ELook::Claimed);
    // Raised after the look has changed, because the window reacts by starting to move this row.
    _onMissionClaimed.OnNext(rx::Unit{});
}

// Compares both values clamped to the target, so a bar that was already full has nothing to play.
// Seen 40 and total 120 is pending for a target of 100 (40 < 100), but not for a target of 30 (30
// < 30 is false).
bool EnergyPactMissionView::HasAnimationPending() const {
    if (!_pact || !_displayCoinsOverride || _pact->IsMissionClaimed(_missionIndex)) return false;
    return std::min(*_displayCoinsOverride, _mission.targetCoins) <
           std::min(_pact->totalCoinsCollected(), _mission.targetCoins);
}

// A pending row was displayed below its target, so reaching the target with the live total means
// that this animation carries it over the line.
bool EnergyPactMissionView::WillCompleteOnAnimation() const {
    return HasAnimationPending() && _pact->totalCoinsCollected() >= _mission.targetCoins;
}

// Fills the bar from the displayed coins to the live total and, if that reaches the target,
// switches the row to Completed with a flash. A row with nothing pending, or a duration of zero or
// less, returns at once and keeps its override.
task::Task<void> EnergyPactMissionView::AnimateToCurrentState(float duration) {
    if (!HasAnimationPending() || duration <= 0) co_return;
    // Must be read before the override is dropped: without an override HasAnimationPending is
    // false, and this would be false with it.
    const bool completes = WillCompleteOnAnimation();
    platform::scene::Ref<EnergyPactMissionView> self(this);
    const task::CancellationToken token = lifetimeToken();
    if (Core::ProgressBar* bar = _progressBar.get()) {
        bar->Setup(std::min(_pact->totalCoinsCollected(), _mission.targetCoins), _mission.targetCoins);
        // Dropped before the wait, so a RefreshState during the fill already works with the live
        // total.
        _displayCoinsOverride.reset();
        co_await bar->PlayProgress(false, false, duration, token);
    } else {
        _displayCoinsOverride.reset();
    }
    // The row may have been destroyed while the bar was filling, so it is looked up again before
    // its members are touched.
    EnergyPactMissionView* row = self.get();
    if (!row || !completes) co_return;
    row->ApplyLook(ELook::Completed);
    row->FlashOverlay();
}

// Jumps to alpha 0.75, rises to 1 in 0.15 s and fades to 0 in 0.45 s, 0.6 s in all. The overlay
// node stays active but transparent afterwards, until the next ApplyLook turns it off.
void EnergyPactMissionView::FlashOverlay() {
    platform::ui::Image* overlay = _overlay.get();
    if (!overlay) return;
    _flash.Kill();
    overlay->node().SetActive(true);
    platform::Color color = overlay->color();
    color.a = 0.75f;
    overlay->setColor(color);
    _flash = tw::Sequence::Create();
    _flash.Append(tw::DOFade(overlay, 1.0f, 0.15f).SetEase(tw::Ease::InOutSine));
    _flash.Append(tw::DOFade(overlay, 0.0f, 0.45f).SetEase(tw::Ease::InOutSine));
    // Ties the tween to the row's node, so that it ends with the node and doesn't go on fading a
    // destroyed image.
    _flash.SetLink(&node());
}

// Shrinks the row to nothing, calls onReorder, then grows it back in its new place. One factor
// goes from 1 to 0 and back to 1 and multiplies the row's own scale, so a row authored at scale
// 0.8 returns to 0.8 and not to 1.
task::Task<void> EnergyPactMissionView::PlayCollapseAndAppear(float delay, float shrinkDuration, float appearDuration,
                                                              std::function<void()> onReorder) {
    const platform::Vector3 scale = node().localScale();
    platform::scene::Ref<platform::ui::RectTransform> parent =
        node().parent() ? node().parent()->GetComponent<platform::ui::RectTransform>() : nullptr;
    _relocation.Kill();
    _relocationFactor = 1;
    auto apply = [this, scale, parent](float f) {
        _relocationFactor = f;
        node().setLocalScale(Scaled(scale, f));
        // The parent's layout is marked at each step so that it can follow the changing scale.
        if (platform::ui::RectTransform* rect = parent.get()) platform::ui::LayoutRebuilder::MarkLayoutForRebuild(*rect);
    };
    platform::scene::Ref<EnergyPactMissionView> self(this);
    _relocation = tw::Sequence::Create();
    if (delay > 0) _relocation.AppendInterval(delay);
    _relocation.Append(tw::To<float>(this, [this] { return _relocationFactor; }, apply, 0.0f, shrinkDuration).SetEase(tw::Ease::InOutSine));
    // Placed between the two tweens, where the factor is 0, so the jump to the new position
    // happens while the row can't be seen.
    _relocation.AppendCallback([onReorder] {
        if (onReorder) onReorder();
    });
    _relocation.Append(tw::To<float>(this, [this] { return _relocationFactor; }, apply, 1.0f, appearDuration).SetEase(tw::Ease::OutBack));
    _relocation.SetLink(&node());
    co_await tw::AsTask(_relocation, lifetimeToken());
    if (EnergyPactMissionView* row = self.get()) row->_relocation = {};
}

// --- window ---

EnergyPactWindow::EnergyPactWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _descriptionFullPath(settings.GetString("descriptionFull", "")),
      _descriptionShortPath(settings.GetString("descriptionShort", "")),
      _priceValuePath(settings.GetString("priceValue", "")),
      _totalEnergyPath(settings.GetString("totalEnergy", "")),
      _timerValuePath(settings.GetString("timerValue", "")),
      _rowContainerPath(settings.GetString("rowContainer", "")),
      _scrollPath(settings.GetString("scroll", "")),
      _buyButtonPath(settings.GetString("buyButton", "")),
      _buyButtonContainerPath(settings.GetString("buyButtonContainer", "")),
      _rowTemplate(settings.GetString("rowTemplate", "")),
      _baseFillDuration(settings.GetFloat("baseFillDuration", 0.6f)),
      _extraTimePerMission(settings.GetFloat("extraTimePerMission", 0.6f)),
      _claimRelocationDelay(settings.GetFloat("claimRelocationDelay", 0.2f)),
      _claimShrinkDuration(settings.GetFloat("claimShrinkDuration", 0.5f)),
      _claimAppearDuration(settings.GetFloat("claimAppearDuration", 0.3f)) {}

// Finds the window's parts by their configured paths. Setup relies on them but accepts that any of
// them is missing.
void EnergyPactWindow::Awake() {
    WindowWithCloseButton::Awake();
    _descriptionFull = FindComponentAt<platform::ui::Text>(node(), _descriptionFullPath);
    _descriptionShort = FindComponentAt<platform::ui::Text>(node(), _descriptionShortPath);
    _priceValue = FindComponentAt<platform::ui::Text>(node(), _priceValuePath);
    _totalEnergy = FindComponentAt<platform::ui::Text>(node(), _totalEnergyPath);
    _timerValue = FindComponentAt<platform::ui::Text>(node(), _timerValuePath);
    _rowContainer = FindComponentAt<platform::ui::RectTransform>(node(), _rowContainerPath);
    _scroll = FindComponentAt<platform::ui::ScrollRect>(node(), _scrollPath);
    _buyButton = FindComponentAt<platform::ui::Button>(node(), _buyButtonPath);
    _buyButtonContainer = FindNode(node(), _buyButtonContainerPath);
}

void EnergyPactWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    // Optional here: purchases (no store); the window side (a container without window inputs).
    Construct(resolver.Resolve<IEnergyPactService>(), resolver.TryResolve<Shop::IPurchaseService>(),
              resolver.TryResolve<platform::scene::TemplateRegistry>());
}

void EnergyPactWindow::Construct(std::shared_ptr<IEnergyPactService> pact, std::shared_ptr<Shop::IPurchaseService> purchases,
                                 std::shared_ptr<const platform::scene::TemplateRegistry> templates) {
    _pact = std::move(pact);
    _purchases = std::move(purchases);
    _templates = std::move(templates);
}

// Can run again on the same window: it clears the old subscriptions, then fills in texts, price
// and rows. BuildRows adds its own subscriptions to the same collection, so the clearing has to
// come before it, and the scroll target has to come after it because it is worked out from the
// rows.
void EnergyPactWindow::Setup(const EnergyPactWindowData& data) {
    WindowWithCloseButton::Setup(data);
    _openSource = data.openSource;
    // Clear keeps the collection usable for the AddTo calls below, whereas a disposed composite
    // would dispose whatever is added to it later.
    _setupSubscriptions.Clear();
    if (!_pact) return;
    if (Core::TimerV2* timer = _pact->timer())
        timer->leftTimeRx()
            .AsObservable()
            .Subscribe([this](const Core::TimeSpan& left) {
                // Zero is not written, so when time runs out the label keeps the last positive
                // countdown.
                if (_timerValue && left > Core::TimeSpan::zero()) _timerValue->setText(Core::TimeConverter::ToCountdown(left));
            })
            .AddTo(_setupSubscriptions);
    SetupDescription();
    const std::optional<EnergyPactConfig>& config = _pact->currentConfig();
    const std::string price = _purchases && config ? _purchases->GetPrice(config->sku) : "";
    if (_priceValue) _priceValue->setText(price);
    // An empty price means there is no store, no config or no price from the store, and the button
    // can't be pressed in that case.
    if (_buyButton) _buyButton->setInteractable(!price.empty());
    if (_totalEnergy && config)
        _totalEnergy->setText(fmt::format("Earn up to <color=#FBEC31>{}</color> {}", config->GetTotalEnergyReward(),
                                          "<sprite name=\"energy\">"));
    BuildRows();
    SetActive(_buyButtonContainer, !_pact->isPurchased());
    if (_buyButton)
        Core::ReactiveEx::OnClickThrottleRx(_buyButton->OnClickAsObservable(), 0.2)
            .Subscribe([this](const rx::Unit&) { Core::DebugExtension::ForgetWithReport(Buy(this)); })
            .AddTo(_setupSubscriptions);
    // Rewrites the description once if the run ends while the window is open. Take(1) ends the
    // subscription after that first inactive value.
    _pact->isEnergyPactActiveRx()
        .AsObservable()
        .Where([](bool active) { return !active; })
        .Take(1)
        .Subscribe([this](bool) { SetupDescription(); })
        .AddTo(_setupSubscriptions);
    const int target = InitialScrollTarget();
    if (target >= 0) ScrollInstant(target);
}

// The full text belongs to a bought pact and the short one to an unbought pact, so one of the two
// is visible at a time. The full text asks for claims once the coins reach the target of every
// mission; without a mission list allCompleted stays true.
void EnergyPactWindow::SetupDescription() {
    if (!_pact) return;
    const bool bought = _pact->isPurchased();
    bool allCompleted = true;
    if (const std::vector<EnergyPactMissionData>* missions = _pact->missions())
        for (const EnergyPactMissionData& mission : *missions)
            allCompleted = allCompleted && _pact->totalCoinsCollected() >= mission.targetCoins;
    if (platform::ui::Text* full = _descriptionFull.get()) {
        full->node().SetActive(bought);
        if (bought)
            full->setText(allCompleted ? "Pact completed! Claim your rewards before the time's up!"
                                       : "Keep collecting coins to earn rewards!");
    }
    if (platform::ui::Text* shortText = _descriptionShort.get()) {
        shortText->node().SetActive(!bought);
        if (!bought) shortText->setText("Buy now and collect coins to get pact rewards!");
    }
}

// Replaces the rows, putting unclaimed missions first and claimed ones last, each group in mission
// order. With four missions and mission 1 claimed, the order is 0, 2, 3, 1. A row's position
// therefore differs from its mission index, so use missionIndex() to ask the service about a row.
// Setup has already checked that _pact is set.
void EnergyPactWindow::BuildRows() {
    for (auto& row : _rows)
        if (EnergyPactMissionView* view = row.get()) platform::scene::Object::Destroy(&view->node());
    _rows.clear();
    const std::vector<EnergyPactMissionData>* missions = _pact->missions();
    platform::ui::RectTransform* container = _rowContainer.get();
    if (!missions || !container || !_templates) return;
    std::vector<int> order;
    for (int claimed = 0; claimed < 2; ++claimed)
        for (int i = 0; i < static_cast<int>(missions->size()); ++i)
            if (_pact->IsMissionClaimed(i) == (claimed == 1)) order.push_back(i);
    for (int index : order) {
        platform::scene::Node* made = _templates->Instantiate(_rowTemplate, container->node());
        auto* row = made ? made->GetComponent<EnergyPactMissionView>() : nullptr;
        // A template that lacks the row component is logged and its node destroyed, and the loop
        // goes on, so _rows can hold fewer entries than there are missions.
        if (!row) {
            platform::Log::Error("[EnergyPactWindow] '{}' is no mission row", _rowTemplate);
            if (made) platform::scene::Object::Destroy(made);
            continue;
        }
        row->Initialize(index, (*missions)[static_cast<size_t>(index)], _pact->coinsAtLastWindowOpen());
        // The claim handler keeps a Ref to the row, since the row can be destroyed before the
        // handler's coroutine is done with it.
        platform::scene::Ref<EnergyPactMissionView> ref(row);
        row->onClaimAttemptBeforePurchase()
            .Subscribe([this](const rx::Unit&) { Core::DebugExtension::ForgetWithReport(RewardsLocked(this)); })
            .AddTo(_setupSubscriptions);
        row->onMissionClaimed()
            .Subscribe([this, ref](const rx::Unit&) { Core::DebugExtension::ForgetWithReport(Relocate(this, ref)); })
            .AddTo(_setupSubscriptions);
        _rows.push_back(ref);
    }
}

// Brings the window up to date after a purchase, without rebuilding rows: locks disappear, the
// description changes and the buy button is hidden.
void EnergyPactWindow::RefreshAll() {
    for (auto& row : _rows)
        if (EnergyPactMissionView* view = row.get()) view->RefreshState();
    SetupDescription();
    if (_pact) SetActive(_buyButtonContainer, !_pact->isPurchased());
}

// The total is marked as seen at once, even if the window closes before the bars are done. The
// rows hold their own copy of the old value, so PlayUnseen still has a difference to show.
void EnergyPactWindow::OnShowed() {
    WindowWithCloseButton::OnShowed();
    if (!_pact) return;
    _pact->MarkMissionsAsSeen();
    Core::DebugExtension::ForgetWithReport(PlayUnseen(this));
}

// Gives the completing rows increasing durations so that they finish one after another, and the
// unfinished rows a longer one still. The first pass counts the completing rows, because the
// second needs that count for the unfinished ones.
task::Task<void> EnergyPactWindow::PlayUnseen(platform::scene::Ref<EnergyPactWindow> self) {
    EnergyPactWindow* window = self.get();
    if (!window) co_return;
    int completing = 0;
    int lastCompleting = -1;
    for (size_t i = 0; i < window->_rows.size(); ++i)
        if (EnergyPactMissionView* row = window->_rows[i].get(); row && row->WillCompleteOnAnimation()) {
            ++completing;
            lastCompleting = static_cast<int>(i);
        }
    std::vector<task::Task<void>> fills;
    int k = 0;
    for (auto& ref : window->_rows) {
        EnergyPactMissionView* row = ref.get();
        if (!row || !row->HasAnimationPending()) continue;
        const bool completes = row->WillCompleteOnAnimation();
        // With the default settings and three completing rows, those get 0.6, 1.2 and 1.8 s, and a
        // row that stays unfinished gets 0.6 + 0.6 * 3 = 2.4 s.
        const float duration = window->_baseFillDuration + window->_extraTimePerMission * static_cast<float>(completes ? k : completing);
        if (completes) ++k;
        fills.push_back(row->AnimateToCurrentState(duration));
    }
    if (fills.empty()) co_return;
    // The scroll waits for the base duration and then moves for the remaining steps. With three
    // completing rows that is 0.6 s of delay plus 1.2 s of movement, 1.8 s in all, the same as the
    // last completing bar. A single completing row needs no scroll, as Setup has already scrolled
    // to it.
    if (completing > 1)
        window->ScrollAnimated(lastCompleting, window->_extraTimePerMission * static_cast<float>(completing - 1),
                               window->_baseFillDuration);
    for (auto& fill : fills) co_await std::move(fill);
}

// The normalized position is 1 at the top and 0 at the bottom. Index 2 of 5 gives 1 - 2/4 = 0.5.
// With a single row the divisor is raised to 1, which avoids dividing zero by zero and gives 1.
float EnergyPactWindow::ScrollPositionOf(int index, int count) {
    return 1.0f - static_cast<float>(index) / static_cast<float>(std::max(count - 1, 1));
}

// Picks the row to show first: the first one about to complete, else the last one ready to claim,
// else the first unclaimed one, else the last row. With targets 10, 20, 30 and 40, 30 coins
// already seen and nothing claimed, it returns index 2. Without rows it returns -1, and Setup
// doesn't scroll.
int EnergyPactWindow::InitialScrollTarget() const {
    if (_rows.empty()) return -1;
    for (size_t i = 0; i < _rows.size(); ++i)
        if (EnergyPactMissionView* row = _rows[i].get(); row && row->WillCompleteOnAnimation()) return static_cast<int>(i);
    int lastCompleted = -1, firstUnclaimed = -1;
    const std::vector<EnergyPactMissionData>* missions = _pact->missions();
    for (size_t i = 0; i < _rows.size(); ++i) {
        EnergyPactMissionView* row = _rows[i].get();
        // The row's mission index is used here, while the results are positions in _rows, because
        // scrolling works with positions.
        if (!row || _pact->IsMissionClaimed(row->missionIndex())) continue;
        if (firstUnclaimed < 0) firstUnclaimed = static_cast<int>(i);
        if (missions && _pact->totalCoinsCollected() >= (*missions)[static_cast<size_t>(row->missionIndex())].targetCoins)
            lastCompleted = static_cast<int>(i);
    }
    if (lastCompleted >= 0) return lastCompleted;
    if (firstUnclaimed >= 0) return firstUnclaimed;
    return static_cast<int>(_rows.size()) - 1;
}

void EnergyPactWindow::ScrollInstant(int index) {
    platform::ui::ScrollRect* scroll = _scroll.get();
    if (!scroll || _rows.empty()) return;
    // New rows have not been laid out yet, and the normalized position depends on the content's
    // height, so the layout is rebuilt before scrolling.
    if (platform::ui::RectTransform* container = _rowContainer.get())
        platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*container);
    scroll->setVerticalNormalizedPosition(ScrollPositionOf(index, static_cast<int>(_rows.size())));
}

void EnergyPactWindow::ScrollAnimated(int index, float duration, float delay) {
    platform::ui::ScrollRect* scroll = _scroll.get();
    if (!scroll || _rows.empty()) return;
    if (platform::ui::RectTransform* container = _rowContainer.get())
        platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*container);
    // Stops a scroll that is still running, so that two tweens don't pull the same position in
    // different directions.
    _scrollTween.Kill();
    // The tween's functions hold a Ref because they go on being called over time, and the scroll
    // view may be gone by then.
    platform::scene::Ref<platform::ui::ScrollRect> ref(scroll);
    _scrollTween = tw::To<float>(
                       this, [ref] { return ref.get() ? ref->verticalNormalizedPosition() : 0.0f; },
                       [ref](float v) {
                           if (platform::ui::ScrollRect* s = ref.get()) s->setVerticalNormalizedPosition(v);
                       },
                       ScrollPositionOf(index, static_cast<int>(_rows.size())), duration)
                       .SetEase(tw::Ease::Linear)
                       .SetDelay(delay);
}

void EnergyPactWindow::SetButtonsInteractable(bool interactable) {
    if (_buyButton) _buyButton->setInteractable(interactable);
    if (platform::ui::Button* close = closeButton()) close->setInteractable(interactable);
}

// Turns off buying and closing while the purchase runs. The window can still be destroyed during
// the wait, so it is fetched again afterwards.
task::Task<void> EnergyPactWindow::Buy(platform::scene::Ref<EnergyPactWindow> self) {
    EnergyPactWindow* window = self.get();
    if (!window || !window->_pact) co_return;
    window->PlaySound("ClickClip");
    window->SetButtonsInteractable(false);
    // This copy keeps the service alive through the purchase even if the window, and its own
    // pointer with it, goes away.
    auto pact = window->_pact;
    const bool bought = co_await pact->TryPurchase("main_window", window->_openSource);
    window = self.get();
    if (!window) co_return;
    if (bought) window->RefreshAll();
    window->SetButtonsInteractable(true);
}

task::Task<void> EnergyPactWindow::RewardsLocked(platform::scene::Ref<EnergyPactWindow> self) {
    EnergyPactWindow* window = self.get();
    if (!window) co_return;
    auto windows = window->windowService();
    if (!windows) co_return;
    // The wait for closing is set up before the window is opened, so that a quick close can't be
    // missed.
    auto closed = windows->WaitUntilWindowClose(Core::WindowKey<EnergyPactRewardsLockedWindowData>());
    Core::DebugExtension::ForgetWithReport(windows->OpenFor(EnergyPactRewardsLockedWindowData{}, "unknown"));
    co_await std::move(closed);
    window = self.get();
    // The purchase happens in the other window, which reports no result here. The service is asked
    // instead, and the rows are refreshed if the pact is now bought.
    if (window && window->_pact && window->_pact->isPurchased()) window->RefreshAll();
}

// Moves a claimed row to the end of the list. A row that is no longer listed, for example after
// the rows were rebuilt, is left alone.
task::Task<void> EnergyPactWindow::Relocate(platform::scene::Ref<EnergyPactWindow> self,
                                            platform::scene::Ref<EnergyPactMissionView> row) {
    EnergyPactWindow* window = self.get();
    EnergyPactMissionView* view = row.get();
    if (!window || !view) co_return;
    auto listed = std::find_if(window->_rows.begin(), window->_rows.end(), [&](const auto& r) { return r.get() == view; });
    if (listed == window->_rows.end()) co_return;
    // Runs in the middle of the row's animation, so it looks up window and row again. It changes
    // the node order and _rows together; scrolling turns an index in _rows into a position, so the
    // two have to match.
    auto reorder = [self, row] {
        EnergyPactWindow* w = self.get();
        EnergyPactMissionView* v = row.get();
        if (!w || !v) return;
        v->node().SetAsLastSibling();
        auto it = std::find_if(w->_rows.begin(), w->_rows.end(), [&](const auto& r) { return r.get() == v; });
        if (it != w->_rows.end()) {
            w->_rows.erase(it);
            w->_rows.push_back(row);
        }
        if (platform::ui::RectTransform* container = w->_rowContainer.get())
            platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*container);
    };
    co_await view->PlayCollapseAndAppear(window->_claimRelocationDelay, window->_claimShrinkDuration,
                                         window->_claimAppearDuration, std::move(reorder));
}

// --- rewards-locked window ---

EnergyPactRewardsLockedWindow::EnergyPactRewardsLockedWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _buyButtonPath(settings.GetString("buyButton", "")),
      _priceValuePath(settings.GetString("priceValue", "")) {}

void EnergyPactRewardsLockedWindow::Awake() {
    WindowWithCloseButton::Awake();
    _buyButton = FindComponentAt<platform::ui::Button>(node(), _buyButtonPath);
    _priceValue = FindComponentAt<platform::ui::Text>(node(), _priceValuePath);
}

void EnergyPactRewardsLockedWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    _pact = resolver.Resolve<IEnergyPactService>();
    // Optional here: purchases (no store).
    _purchases = resolver.TryResolve<Shop::IPurchaseService>();
}

// Same price rule as in the main window: with no service, store or config the price stays empty
// and the button is off.
void EnergyPactRewardsLockedWindow::Setup(const EnergyPactRewardsLockedWindowData& data) {
    WindowWithCloseButton::Setup(data);
    _openSource = data.openSource;
    _setupSubscriptions.Clear();
    const std::string price =
        _pact && _purchases && _pact->currentConfig() ? _purchases->GetPrice(_pact->currentConfig()->sku) : "";
    if (_priceValue) _priceValue->setText(price);
    if (_buyButton) {
        _buyButton->setInteractable(!price.empty());
        Core::ReactiveEx::OnClickThrottleRx(_buyButton->OnClickAsObservable(), 0.2)
            .Subscribe([this](const rx::Unit&) { Core::DebugExtension::ForgetWithReport(Buy(this)); })
            .AddTo(_setupSubscriptions);
    }
}

void EnergyPactRewardsLockedWindow::SetButtonsInteractable(bool interactable) {
    if (_buyButton) _buyButton->setInteractable(interactable);
    if (platform::ui::Button* close = closeButton()) close->setInteractable(interactable);
}

// A successful purchase closes the window with its buttons still off; otherwise they come back for
// another try. The main window waits for this closing and then checks the purchase itself.
task::Task<void> EnergyPactRewardsLockedWindow::Buy(platform::scene::Ref<EnergyPactRewardsLockedWindow> self) {
    EnergyPactRewardsLockedWindow* window = self.get();
    if (!window || !window->_pact) co_return;
    window->SetButtonsInteractable(false);
    auto pact = window->_pact;
    const bool bought = co_await pact->TryPurchase("EnergyPactRewardsLockedWindow", window->_openSource);
    window = self.get();
    if (!window) co_return;
    if (bought)
        co_await window->CloseWindow();
    else
        window->SetButtonsInteractable(true);
}

// --- challenge-over window ---

EnergyPactChallengeOverWindow::EnergyPactChallengeOverWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings), _okButtonPath(settings.GetString("okButton", "")) {}

void EnergyPactChallengeOverWindow::Awake() {
    WindowWithCloseButton::Awake();
    _okButton = FindComponentAt<platform::ui::Button>(node(), _okButtonPath);
}

// _closing lets the first click through and ignores later ones while the window closes. It is
// reset here so that the button works again when the same window is set up once more.
void EnergyPactChallengeOverWindow::Setup(const EnergyPactChallengeOverWindowData& data) {
    WindowWithCloseButton::Setup(data);
    _setupSubscriptions.Clear();
    _closing = false;
    if (_okButton)
        _okButton->OnClickAsObservable()
            .Subscribe([this](const rx::Unit&) {
                if (_closing) return;
                _closing = true;
                PlaySound("ClickClip");
                Core::DebugExtension::ForgetWithReport(CloseWindow());
            })
            .AddTo(_setupSubscriptions);
}

// --- coin label ---

EnergyPactCoinAnimationView::EnergyPactCoinAnimationView(platform::scene::ComponentSettings& settings)
    : _textPath(settings.GetString("text", "")) {}

// With no path configured, the label is the text on the view's own node.
void EnergyPactCoinAnimationView::Awake() {
    InnerView::Awake();
    _text = _textPath.empty() ? node().GetComponent<platform::ui::Text>() : FindComponentAt<platform::ui::Text>(node(), _textPath);
}

// Plays "+N" as a label that squashes, hops to its resting place and disappears. Returns true when
// the animation ran to its end, and false for fewer than one coin, a cancelled animation or a
// destroyed view.
task::Task<bool> EnergyPactCoinAnimationView::TryPlay(int32_t coins) {
    if (coins < 1) {
        Hide();
        co_return false;
    }
    Show();
    // Looks for the text again in case Awake hasn't found it yet.
    if (!_text) _text = _textPath.empty() ? node().GetComponent<platform::ui::Text>() : FindComponentAt<platform::ui::Text>(node(), _textPath);
    if (platform::ui::Text* text = _text.get()) text->setText(fmt::format("+{}", coins));
    _isPlaying = true;
    platform::scene::Ref<EnergyPactCoinAnimationView> self(this);
    auto* rect = node().GetComponent<platform::ui::RectTransform>();
    _sequence.Kill();
    if (rect) {
        // The resting place is captured once, before the first move. A later play may begin while
        // the label is still displaced by an interrupted one, and capturing again would shift its
        // target.
        if (!_targetCaptured) {
            _target = rect->anchoredPosition();
            _targetCaptured = true;
        }
        rect->setAnchoredPosition({_target.x - 180, _target.y});
    }
    node().setLocalScale(platform::Vector3::One());
    node().setLocalRotation(0);
    _sequence = tw::Sequence::Create();
    _sequence.Insert(0.35f, tw::DOScale(&node(), platform::Vector3{1.25f, 0.7f, 1}, 0.12f).SetEase(tw::Ease::OutQuad));
    _sequence.Insert(0.47f, tw::DOScale(&node(), platform::Vector3::One(), 0.12f).SetEase(tw::Ease::OutBack));
    // The start is 180 to the left. From 0.47 s the label moves right for 0.4 s while it rises 100
    // for 0.2 s and falls back for 0.2 s, so both directions arrive at 0.87 s. The tilt below ends
    // then too: 0.47 + 0.14 + 0.26.
    if (rect) {
        _sequence.Insert(0.47f, tw::DOAnchorPosX(rect, _target.x, 0.4f).SetEase(tw::Ease::OutQuad));
        _sequence.Insert(0.47f, tw::DOAnchorPosY(rect, _target.y + 100, 0.2f).SetEase(tw::Ease::OutQuad));
        _sequence.Insert(0.67f, tw::DOAnchorPosY(rect, _target.y, 0.2f).SetEase(tw::Ease::InQuad));
    }
    _sequence.Insert(0.47f, tw::DOLocalRotate(&node(), 12, 0.14f).SetEase(tw::Ease::OutQuad));
    _sequence.Insert(0.61f, tw::DOLocalRotate(&node(), 0, 0.26f).SetEase(tw::Ease::InOutQuad));
    _sequence.SetLink(&node());
    bool played = true;
    try {
        co_await tw::AsTask(_sequence, lifetimeToken());
    } catch (const task::OperationCanceledException&) {
        played = false;
    }
    EnergyPactCoinAnimationView* view = self.get();
    if (!view) co_return false;
    view->node().SetActive(false);
    view->_isPlaying = false;
    if (played) view->PlaySound("CoinCollectClip");
    co_return played;
}

// --- badge ---

EnergyPactBadge::EnergyPactBadge(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")),
      _timerTextPath(settings.GetString("timerText", "")),
      _redDotPath(settings.GetString("redDot", "")),
      _coinAnimationPath(settings.GetString("coinAnimation", "")),
      _punchRectPath(settings.GetString("punchRect", "")) {}

// Can be called repeatedly, since it looks up just the parts that are still missing. Both Awake
// and SetupBadge call it, in whichever order they come.
void EnergyPactBadge::FindParts() {
    if (!_button) _button = FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    if (!_timerText) _timerText = FindComponentAt<platform::ui::Text>(node(), _timerTextPath);
    if (!_redDot) _redDot = FindNode(node(), _redDotPath);
    if (!_coinAnimation) _coinAnimation = FindComponentAt<EnergyPactCoinAnimationView>(node(), _coinAnimationPath);
    if (!_punchRect) _punchRect = FindNode(node(), _punchRectPath);
}

void EnergyPactBadge::Awake() {
    BadgeView::Awake();
    FindParts();
}

void EnergyPactBadge::Construct(di::Resolver& resolver) {
    BadgeView::Construct(resolver);
    Construct(resolver.Resolve<IEnergyPactService>());
}

void EnergyPactBadge::SetupBadge() {
    if (!_pact) throw std::logic_error("EnergyPactBadge: no energy pact service");
    // A holder sets badges up in an inactive staging node, before they wake.
    FindParts();
    if (EnergyPactCoinAnimationView* coins = _coinAnimation.get()) {
        coins->Setup();
        coins->Hide();
    }
    if (_button)
        Core::ReactiveEx::OnClickThrottleRx(_button->OnClickAsObservable(), 0.2)
            .Subscribe(Guard<rx::Unit>(
                [this](const rx::Unit&) {
                    PlaySound("ClickClip");
                    _pact->ShowWindowEnqueue("badge_click");
                },
                "click"))
            .AddTo(collector());
    // Shows the badge during a run and hides it outside one. On activation the timer is fetched
    // anew, and coins gained since the last display are played.
    _pact->isEnergyPactActiveRx()
        .AsObservable()
        .DistinctUntilChanged()
        .Subscribe(Guard<bool>(
            [this](bool active) {
                node().SetActive(active);
                if (!active) return;
                SetupTimer();
                PlayCoinAnimation();
            },
            "state"))
        .AddTo(collector());
    _pact->onCoinsGainedRx().Subscribe(Guard<rx::Unit>([this](const rx::Unit&) { PlayCoinAnimation(); }, "coins")).AddTo(collector());
    // Applies the current value right away; the subscription below follows later changes.
    SetActive(_redDot, _pact->isRedDotActiveRx().Value());
    _pact->isRedDotActiveRx()
        .AsObservable()
        .Subscribe(Guard<bool>([this](bool shown) { SetActive(_redDot, shown); }, "red dot"))
        .AddTo(collector());
}

// Drops the previous timer's subscription before taking the service's current timer, so that two
// timers don't write to the same text. Before the first run there is no timer and the text stays
// as it is.
void EnergyPactBadge::SetupTimer() {
    _timerCollector.Dispose();
    Core::TimerV2* timer = _pact->timer();
    if (!timer) return;
    _timerCollector = timer->leftTimeRx().AsObservable().Subscribe(Guard<Core::TimeSpan>(
        [this](const Core::TimeSpan& left) {
            if (_timerText && _pact->isEnergyPactActiveRx().Value()) _timerText->setText(Core::TimeConverter::ToCountdown(left));
        },
        "timer"));
}

// The badge lives in the tower's holder, so it only plays while that scene is up.
void EnergyPactBadge::PlayCoinAnimation() {
    EnergyPactCoinAnimationView* coins = _coinAnimation.get();
    // Coins gained during a play stay in the service's count. The next trigger after the play
    // picks them up together.
    if (coins && coins->IsPlaying()) return;
    Core::DebugExtension::ForgetWithReport(PlayCoins(this));
}

task::Task<void> EnergyPactBadge::PlayCoins(platform::scene::Ref<EnergyPactBadge> self) {
    EnergyPactBadge* badge = self.get();
    if (!badge || !badge->_pact) co_return;
    EnergyPactCoinAnimationView* coins = badge->_coinAnimation.get();
    // Takes the count out of the service before the wait, so coins that arrive during the
    // animation belong to the next one.
    const int32_t count = badge->_pact->GetAndResetCoinsSinceLastBadgeDisplay();
    if (!coins) co_return;
    const bool played = co_await coins->TryPlay(count);
    badge = self.get();
    // No punch follows when there were no coins to show or the label was interrupted.
    if (!badge || !played) co_return;
    badge->_punch.Kill();
    if (platform::scene::Node* punched = badge->_punchRect) {
        punched->setLocalScale(platform::Vector3::One());
        badge->_punch = tw::DOPunchScale(punched, platform::Vector3{0.16f, 0.16f, 0}, 0.28f, 8, 0.75f)
                            .SetLink(&badge->node())
                            .OnKill([self] {
                                // Killing the tween halfway would leave the node at an in-between
                                // scale, so the scale is put back here. The Ref covers a badge
                                // that is already gone.
                                if (EnergyPactBadge* b = self.get())
                                    if (b->_punchRect) b->_punchRect->setLocalScale(platform::Vector3::One());
                            });
    }
}

// Registration stops at the first component that fails, and the result is then false with the
// later ones left unregistered.
bool RegisterEnergyPactComponents(platform::scene::ComponentRegistry& registry) {
    return registry.Register<EnergyPactMissionView>("EnergyPactMissionView") &&
           registry.Register<EnergyPactWindow>("EnergyPactWindow") &&
           registry.Register<EnergyPactRewardsLockedWindow>("EnergyPactRewardsLockedWindow") &&
           registry.Register<EnergyPactChallengeOverWindow>("EnergyPactChallengeOverWindow") &&
           registry.Register<EnergyPactCoinAnimationView>("EnergyPactCoinAnimationView") &&
           registry.Register<EnergyPactBadge>("EnergyPactBadge");
}

} // namespace Orchardy::Scripts::Promotions
