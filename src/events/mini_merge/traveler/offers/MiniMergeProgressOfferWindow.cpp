/*
 * Drives a ladder of free and paid rewards from the states that the offer service reports. Setup
 * clears old rows, builds new ones, takes the newly unlocked ids and subscribes to changes; after
 * that a change runs through OnChanged into Render, which repaints rows and footer from fresh
 * states. The opening, purchase and hint sequences are detached coroutines that hold Refs and look
 * their target up again after a wait. _pendingReveal and _isPurchasePlaying hold claim buttons
 * back while those sequences run, and _isClaiming keeps one claim from starting inside another.
 */
#include "events/mini_merge/traveler/offers/MiniMergeProgressOfferWindow.h"

#include "events/mini_merge/burst/MiniMergeUiBurst.h"
#include "events/mini_merge/rewards/MiniMergeItemChain.h"
#include "events/mini_merge/traveler/IMiniMergeProgressOfferService.h"
#include "events/mini_merge/traveler/MiniMergeTravelerEvent.h"
#include "events/mini_merge/traveler/offers/MiniMergeProgressOfferClaimButtonView.h"
#include "events/mini_merge/traveler/offers/MiniMergeProgressOfferRowView.h"

#include "core/save/ISaveService.h"
#include "core/time/TimeConverter.h"
#include "merge_screen/hints/HintMessageView.h"
#include "mini_merge/config/MiniMergeEventConfig.h"
#include "mini_merge/config/MiniMergeItemConfig.h"
#include "rewards/presentation/IRewardPresentationService.h"
#include "ui/hud/AutoShowCurrencyBarView.h"
#include "ui/layout/RectTransformUtils.h"
#include "core/reporting/DebugExtension.h"
#include "core/reporting/ReactiveEx.h"
#include "ui/widgets/TimerView.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/Waits.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

using platform::scene::FindComponentAt;
using platform::scene::Ref;
using RewardState = MiniMergeProgressOfferState::RewardState;

namespace {

// Adds half a millisecond before truncating, so the result is the nearest whole one: 0.15 s
// becomes 150.5 and then 150. This rounds properly for non-negative durations, which is what the
// callers pass.
int Ms(float seconds) { return static_cast<int>(seconds * 1000.0f + 0.5f); }

} // namespace

// Path settings default to an empty string, which leaves the matching view unset, and the code
// below tests each view before use. Whether the inactive colour was configured is stored
// separately, because the white default looks the same as a configured white.
MiniMergeProgressOfferWindow::MiniMergeProgressOfferWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _timerViewPath(settings.GetString("timerView", "")),
      _currenciesBarPath(settings.GetString("currenciesBar", "")),
      _scrollRectPath(settings.GetString("scrollRect", "")),
      _rowsRootPath(settings.GetString("rowsRoot", "")),
      _claimAllFreeButtonPath(settings.GetString("claimAllFreeButton", "")),
      _claimAllFreeTextPath(settings.GetString("claimAllFreeText", "")),
      _footerTextPath(settings.GetString("footerText", "")),
      _buyButtonPath(settings.GetString("buyButton", "")),
      _buyButtonTextPath(settings.GetString("buyButtonText", "")),
      _buyShinePath(settings.GetString("buyShine", "")),
      _hintViewPath(settings.GetString("hintView", "")),
      _revealBurstPath(settings.GetString("revealBurst", "")),
      _rowTemplate(settings.GetString("rowTemplate", "events/mini_merge/traveler/MiniMergeProgressOfferRow")),
      _inactiveLabelColor(settings.GetColor("inactiveLabelColor", platform::Color::White())),
      _hasInactiveLabelColor(settings.Has("inactiveLabelColor")) {}

void MiniMergeProgressOfferWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    // Optional here: the save (no preferences store); the window side (a container without window inputs).
    Construct(resolver.Resolve<IMiniMergeProgressOfferService>(), resolver.Resolve<Rewards::IRewardPresentationService>(),
              resolver.TryResolve<Core::ISaveService>(), resolver.Resolve<MiniMergeTravelerEvent>(),
              resolver.TryResolve<platform::scene::TemplateRegistry>());
}

void MiniMergeProgressOfferWindow::Construct(std::shared_ptr<IMiniMergeProgressOfferService> offerService,
                                             std::shared_ptr<Rewards::IRewardPresentationService> rewardPresenterService,
                                             std::shared_ptr<Core::ISaveService> saveService, std::shared_ptr<MiniMergeTravelerEvent> travelerEvent,
                                             std::shared_ptr<const platform::scene::TemplateRegistry> templates) {
    _offerService = std::move(offerService);
    _rewardPresenterService = std::move(rewardPresenterService);
    _saveService = std::move(saveService);
    _travelerEvent = std::move(travelerEvent);
    _templates = std::move(templates);
}

void MiniMergeProgressOfferWindow::Awake() {
    WindowWithCloseButton::Awake();
    // Plain nodes have no component to look up, so this helper finds them by path and turns an
    // empty path into null.
    auto find = [this](const std::string& path) { return path.empty() ? nullptr : node().Find(path); };
    _timerView = FindComponentAt<Core::TimerView>(node(), _timerViewPath);
    _currenciesBar = FindComponentAt<UI::AutoShowCurrencyBarView>(node(), _currenciesBarPath);
    _scrollRect = FindComponentAt<platform::ui::ScrollRect>(node(), _scrollRectPath);
    _rowsRoot = find(_rowsRootPath);
    _claimAllFreeButton = FindComponentAt<platform::ui::Button>(node(), _claimAllFreeButtonPath);
    _claimAllFreeText = FindComponentAt<platform::ui::Text>(node(), _claimAllFreeTextPath);
    _footerText = FindComponentAt<platform::ui::Text>(node(), _footerTextPath);
    _buyButton = FindComponentAt<platform::ui::Button>(node(), _buyButtonPath);
    _buyButtonText = FindComponentAt<platform::ui::Text>(node(), _buyButtonTextPath);
    _buyShine = find(_buyShinePath);
    _hintView = FindComponentAt<MergeScreen::HintMessageView>(node(), _hintViewPath);
    _revealBurst = find(_revealBurstPath);
}

// The shine loops without end and the scroll may be half way, so both are stopped here. Cancelling
// the hint token makes a running ShowHintAsync leave at its next check.
void MiniMergeProgressOfferWindow::OnDestroy() {
    _scrollTween.Kill();
    _shineTween.Kill();
    if (_hintCts) _hintCts->Cancel();
    _hintCts.reset();
    WindowWithCloseButton::OnDestroy();
}

void MiniMergeProgressOfferWindow::Setup(const MiniMergeProgressOfferWindowData& data) {
    WindowWithCloseButton::Setup(data);
    if (auto* bar = _currenciesBar.get()) bar->Setup();
    // Walks backwards so that removing a child can't shift the ones still to be visited. Only
    // nodes with a row view are destroyed; others under the same root, such as the burst node,
    // stay.
    if (_rowsRoot)
        for (size_t i = _rowsRoot->childCount(); i-- > 0;)
            if (platform::scene::Node* child = _rowsRoot->GetChild(i); child && child->GetComponent<MiniMergeProgressOfferRowView>())
                platform::scene::Object::Destroy(child);
    _rows.clear();
    _pendingReveal.clear();
    _isClaiming = _isAppearAnimated = _isPurchasePlaying = false;
    // Remembers the ticket state at opening. OnChanged compares against it, so a ticket that was
    // already owned doesn't replay the purchase sequence.
    _wasTicketBought = _offerService && _offerService->isTicketBought();
    // The burst is made on the first Setup that has a node for it and reused by later ones.
    if (!_burst && _revealBurst) _burst = std::make_shared<MiniMergeUiBurst>(*_revealBurst);
    if (_buyShine) _buyShine->SetActive(!_wasTicketBought);
    // Must follow SetActive, because the restart does nothing while the shine node is inactive.
    RestartBuyShine();
    if (auto* hint = _hintView.get()) hint->node().SetActive(false);
    // The normal label colours are read only once. On a second Setup the labels may still carry
    // the inactive colour from PaintButton, and reading them again would make that the normal one.
    if (!_labelColorsTaken) {
        _labelColorsTaken = true;
        if (auto* text = _claimAllFreeText.get()) _claimAllFreeColor = text->color();
        if (auto* text = _buyButtonText.get()) _buyColor = text->color();
    }
    // A missing service is handled like an inactive offer: the window closes before any rows or
    // subscriptions exist. The handlers subscribed below can therefore use _offerService without
    // testing it.
    if (!_offerService || !_offerService->isActiveRx().Value()) {
        platform::Log::Error("{}", "[MiniMergeProgressOfferWindow] opened while the progress offer is inactive — closing instead of showing an "
                                   "empty ladder.");
        Core::DebugExtension::ForgetWithReport(CloseWindow());
        return;
    }
    if (auto* timer = _timerView.get())
        if (const auto* offerTimer = _offerService->timer()) {
            timer->SetConvertor([](Core::TimeSpan left) { return Core::TimeConverter::ToCountdown(left); });
            timer->Setup(offerTimer);
        }
    // Rows have to exist before Render, which refuses to paint when the row and state counts
    // differ.
    BuildRows();
    const auto unlocked = _offerService->TakeNewlyUnlocked();
    // Rows in this set are held back until PlayOpeningAsync has shown them filling. The save
    // happens before that animation, so closing the window half way doesn't postpone it.
    _pendingReveal.insert(unlocked.begin(), unlocked.end());
    if (!unlocked.empty()) SaveGrant();
    Render();
    // The lambdas here capture a raw this, so they depend on collector() dropping the
    // subscriptions no later than the window goes away.
    _offerService->changedRx().Subscribe([this](const rx::Unit&) { OnChanged(); }).AddTo(collector());
    if (auto* button = _claimAllFreeButton.get())
        Core::ReactiveEx::OnClickThrottleRx(button->OnClickAsObservable(), _CLICK_THROTTLE)
            .Subscribe([this](const rx::Unit&) { ClaimAll(false); })
            .AddTo(collector());
    if (auto* button = _buyButton.get())
        Core::ReactiveEx::OnClickThrottleRx(button->OnClickAsObservable(), _CLICK_THROTTLE)
            .Subscribe([this](const rx::Unit&) { OnBuy(); })
            .AddTo(collector());
    Core::DebugExtension::ForgetWithReport(PlayOpeningAsync(Ref<MiniMergeProgressOfferWindow>(this)));
}

// Makes one row per configured entry, in config order, and gives each its rewards and callbacks.
// Without a root or a template registry no row is made.
void MiniMergeProgressOfferWindow::BuildRows() {
    if (!_rowsRoot || !_templates) return;
    const auto* ui = platform::ui::UiSystem::Of(node());
    const auto* skin = _travelerEvent ? _travelerEvent->skinConfig().get() : nullptr;
    const auto* shared = _travelerEvent ? _travelerEvent->sharedSkinConfig().get() : nullptr;
    for (const auto& config : _offerService->currentConfig().rows) {
        platform::scene::Node* made = _templates->Instantiate(_rowTemplate, *_rowsRoot);
        auto* row = made ? made->GetComponent<MiniMergeProgressOfferRowView>() : nullptr;
        if (!row) continue;
        made->setName("Row_" + config.itemId);
        const auto* item = MiniMergeItemChain::TryGetItemConfig(skin, shared, config.itemId);
        // A missing item config is only logged. The row is still built with its rewards and a null
        // sprite, so the ladder keeps its length.
        if (!item)
            platform::Log::Error("{}", "[MiniMergeProgressOfferWindow] ladder item '" + config.itemId +
                                           "' resolves to no item config in the skin or the shared config — check the progressOffer tab.");
        MiniMergeProgressOfferRowViewData data;
        data.itemId = config.itemId;
        data.itemSprite = item && ui && ui->sprites() && !item->sprite.empty() ? ui->sprites()->FindSprite(item->sprite) : nullptr;
        data.freeReward = config.freeReward;
        data.paidReward = config.paidReward;
        // Rows report taps by item id and track, and the window makes the service call, so the
        // _isClaiming guard covers taps on different rows too.
        data.onClaim = [this](const std::string& id, bool paid, platform::Vector2 at) { OnClaim(id, paid, at); };
        data.onPadlockTap = [this](platform::Vector3 at) { OnPadlockTap(at); };
        data.onButtonAppeared = [this](platform::ui::RectTransform* rect) { OnButtonAppeared(rect); };
        row->Setup(data);
        _rows.emplace_back(row);
    }
    // When the burst shares the rows' parent, the new rows were added beside it, so it is moved
    // back behind them in sibling order.
    if (_revealBurst && _revealBurst->parent() == _rowsRoot) _revealBurst->SetAsLastSibling();
    const auto states = _offerService->GetRowStates();
    // Rows and states are paired by index, so both must follow the config order. The loop stops at
    // the shorter list.
    for (size_t i = 0; i < _rows.size() && i < states.size(); ++i)
        if (auto* row = _rows[i].get()) row->Prepare(states[i]);
    if (_rows.empty())
        platform::Log::Error("{}", "[MiniMergeProgressOfferWindow] the active progress offer has no rows — the window opens empty. Check the "
                                   "event's progressOffer tab.");
}

// Reads the states anew on each call and keeps no record of what was painted, so it can be called
// after any change. Both animations finish with it to release the buttons they held.
void MiniMergeProgressOfferWindow::Render() {
    if (!_offerService) return;
    const auto states = _offerService->GetRowStates();
    // Painting by index with unequal counts would put one row's state on another, so nothing is
    // repainted in that case.
    if (states.size() != _rows.size()) {
        platform::Log::Error("[MiniMergeProgressOfferWindow] evaluated {} rows but {} are built — not repainting.", states.size(), _rows.size());
        return;
    }
    bool anyFree = false, anyPaid = false;
    for (size_t i = 0; i < states.size(); ++i) {
        anyFree = anyFree || states[i].free == RewardState::Claimable;
        anyPaid = anyPaid || states[i].paid == RewardState::Claimable;
        // The second argument is false for a row still waiting for its reveal; the third turns
        // true once the opening sequence has ended.
        if (auto* row = _rows[i].get()) row->Render(states[i], !_pendingReveal.count(states[i].itemId), _isAppearAnimated);
    }
    const bool bought = _offerService->isTicketBought();
    // One pending row is enough to hold the whole button back. With three claimable free rewards
    // and one unrevealed row it stays disabled until the opening ends.
    PaintButton(_claimAllFreeButton.get(), _claimAllFreeText.get(), anyFree && _pendingReveal.empty());
    if (auto* text = _claimAllFreeText.get()) text->setText(_CLAIM_ALL_TEXT);
    if (auto* footer = _footerText.get()) footer->setText(bought ? _FOOTER_BOUGHT_TEXT : _FOOTER_UNBOUGHT_TEXT);
    if (auto* text = _buyButtonText.get()) text->setText(bought ? std::string(_CLAIM_ALL_TEXT) : _offerService->GetTicketPrice());
    // The buy button has two roles. Before the purchase it sells and is blocked only while a
    // purchase is in progress; afterwards it claims the paid track and needs a claimable paid
    // reward, no pending reveal and no purchase animation.
    PaintButton(_buyButton.get(), _buyButtonText.get(),
                bought ? _pendingReveal.empty() && !_isPurchasePlaying && anyPaid : !_offerService->isBuying());
}

// Either pointer may be null. With no configured inactive colour, a disabled label just keeps the
// colour it has.
void MiniMergeProgressOfferWindow::PaintButton(platform::ui::Button* button, platform::ui::Text* label, bool interactable) {
    if (button) button->setInteractable(interactable);
    if (!label) return;
    if (interactable) label->setColor(label == _buyButtonText.get() ? _buyColor : _claimAllFreeColor);
    else if (_hasInactiveLabelColor) label->setColor(_inactiveLabelColor);
}

// Sweeps the first child of the shine node from its left edge to its right one. A node 200 wide
// gives a path from -100 to 100; without a rect the half width is taken as 150. The old tween is
// killed first so that a repeated Setup doesn't leave two moving the same node.
void MiniMergeProgressOfferWindow::RestartBuyShine() {
    _shineTween.Kill();
    if (!_buyShine || !_buyShine->activeSelf()) return;
    platform::scene::Node* sweep = _buyShine->childCount() ? _buyShine->GetChild(0) : nullptr;
    if (!sweep) return;
    const auto* rect = _buyShine->GetComponent<platform::ui::RectTransform>();
    const float half = rect ? rect->rect().width / 2 : 150;
    _shineTween = platform::tween::DOLocalMoveX(sweep, half, 0.8f).From(-half).SetDelay(1.2f).SetLoops(-1).SetLink(sweep).SetOwner(this);
}

void MiniMergeProgressOfferWindow::SaveGrant() {
    if (_saveService) _saveService->SaveAll(Core::ESaveLoadReason::GrantReward);
}

// The end of the offer comes first: the window then closes without repainting.
void MiniMergeProgressOfferWindow::OnChanged() {
    if (!_offerService->isActiveRx().Value()) {
        Core::DebugExtension::ForgetWithReport(CloseWindow());
        return;
    }
    Render();
    if (_offerService->isTicketBought() && !_wasTicketBought) {
        // Set before the sequence starts, because further changes can arrive while it plays and
        // each would otherwise start it again.
        _wasTicketBought = true;
        _shineTween.Kill();
        if (_buyShine) _buyShine->SetActive(false);
        Core::DebugExtension::ForgetWithReport(PlayPurchaseAsync(Ref<MiniMergeProgressOfferWindow>(this)));
    }
}

// Claims one reward from a row. The guard drops a claim that arrives while another is being
// handled, and the catch block clears it before rethrowing, since a flag left set would block
// later claims.
void MiniMergeProgressOfferWindow::OnClaim(const std::string& itemId, bool isPaidTrack, platform::Vector2 from) {
    if (_isClaiming) return;
    _isClaiming = true;
    try {
        // An empty promise means there is nothing to present, and then nothing is saved either.
        // Otherwise the save comes after PresentAndGrant, so it covers what has been granted by
        // then.
        if (auto promise = _offerService->Claim(itemId, isPaidTrack)) {
            if (_rewardPresenterService) _rewardPresenterService->PresentAndGrant(promise, from, false);
            SaveGrant();
        }
    } catch (...) {
        _isClaiming = false;
        throw;
    }
    _isClaiming = false;
}

void MiniMergeProgressOfferWindow::ClaimAll(bool isPaidTrack) {
    if (_isClaiming) return;
    PlaySound("ClickClip");
    _isClaiming = true;
    try {
        // Rewards fly from the pressed button when their own row can't serve as the starting
        // point.
        const platform::Vector2 fallback = CentreOf(isPaidTrack ? _buyButton.get() : _claimAllFreeButton.get());
        const auto claimed = _offerService->ClaimAll(isPaidTrack);
        for (const auto& [itemId, promise] : claimed) {
            platform::Vector2 from = fallback;
            // The claimed list can be shorter than the ladder, so rows are matched by item id and
            // not by position.
            for (const auto& ref : _rows)
                if (auto* row = ref.get(); row && row->itemId() == itemId) {
                    from = row->ClaimPoint(isPaidTrack);
                    break;
                }
            // A row scrolled out of view would send its reward from outside the visible list.
            if (!IsInsideViewport(from)) from = fallback;
            if (_rewardPresenterService && promise) _rewardPresenterService->PresentAndGrant(promise, from, false);
        }
        // One save covers the whole batch, and an empty batch saves nothing.
        if (!claimed.empty()) SaveGrant();
    } catch (...) {
        _isClaiming = false;
        throw;
    }
    _isClaiming = false;
}

void MiniMergeProgressOfferWindow::OnBuy() {
    // ClaimAll plays its own click, so this branch comes before the sound below; otherwise it
    // would be heard twice.
    if (_offerService->isTicketBought()) {
        ClaimAll(true);
        return;
    }
    PlaySound("ClickClip");
    if (_offerService->isBuying()) return;
    // Disabled at once rather than at the next repaint. The Render at the end of BuyAsync sets the
    // button according to the outcome.
    if (auto* button = _buyButton.get()) button->setInteractable(false);
    Core::DebugExtension::ForgetWithReport(BuyAsync(Ref<MiniMergeProgressOfferWindow>(this), _offerService, _data ? _data->openSource : std::string()));
}

// The service and the source string are taken by value, so the coroutine keeps them alive while it
// waits, even if the window is destroyed meanwhile. Render follows a failed purchase as well,
// which lets the button become usable again.
task::Task<void> MiniMergeProgressOfferWindow::BuyAsync(Ref<MiniMergeProgressOfferWindow> self, std::shared_ptr<IMiniMergeProgressOfferService> offer,
                                                        std::string source) {
    const bool bought = co_await offer->BuyTicket(std::move(source));
    auto* window = self.get();
    if (!window) co_return;
    if (bought) window->SaveGrant();
    window->Render();
}

// Gives the centre in world space: a button starting at x 100 and 40 wide yields 120. With no
// button or rect the result is the origin.
platform::Vector2 MiniMergeProgressOfferWindow::CentreOf(const platform::ui::Button* button) const {
    const auto* rect = button ? button->node().GetComponent<platform::ui::RectTransform>() : nullptr;
    if (!rect) return {};
    const platform::Rect world = Core::RectTransformUtils::GetWorldRect(*rect);
    return {world.x + world.width / 2, world.y + world.height / 2};
}

namespace {

// Falls back to the scroll view's own rect when no viewport is set. A null result makes the
// visibility tests answer true and the scrolling step stop early.
const platform::ui::RectTransform* ViewportOf(const platform::ui::ScrollRect* scroll) {
    if (!scroll) return nullptr;
    if (const auto* viewport = scroll->viewport()) return viewport;
    return scroll->node().GetComponent<platform::ui::RectTransform>();
}

} // namespace

// The point is converted to the viewport's local space, where rect() is measured. The lower edges
// count as inside and the upper ones don't: for x from -100 to 100, -100 passes and 100 fails.
bool MiniMergeProgressOfferWindow::IsInsideViewport(platform::Vector2 world) const {
    const auto* viewport = ViewportOf(_scrollRect.get());
    if (!viewport) return true;
    const platform::Vector2 local = viewport->node().InverseTransformPoint(world);
    const platform::Rect r = viewport->rect();
    return r.x <= local.x && local.x < r.x + r.width && r.y <= local.y && local.y < r.y + r.height;
}

// Builds the box around the four corners in viewport space, so a scaled or rotated rect is handled
// too, and tests it for overlap. Touching edges don't count: with a viewport top at 300, a button
// from 290 to 340 passes and one from 300 to 340 fails.
bool MiniMergeProgressOfferWindow::IsPartlyInsideViewport(const platform::ui::RectTransform& rect) const {
    const auto* viewport = ViewportOf(_scrollRect.get());
    if (!viewport) return true;
    platform::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    for (int i = 0; i < 4; ++i) {
        const platform::Vector2 p = viewport->node().InverseTransformPoint(platform::Vector2{corners[i].x, corners[i].y});
        // The first corner seeds the bounds; starting from zero would wrongly stretch the box to
        // the origin.
        xMin = i ? std::min(xMin, p.x) : p.x;
        xMax = i ? std::max(xMax, p.x) : p.x;
        yMin = i ? std::min(yMin, p.y) : p.y;
        yMax = i ? std::max(yMax, p.y) : p.y;
    }
    const platform::Rect r = viewport->rect();
    return xMin < r.x + r.width && xMax > r.x && yMin < r.y + r.height && yMax > r.y;
}

// Buttons that appear outside the visible part of the list get no burst.
void MiniMergeProgressOfferWindow::OnButtonAppeared(platform::ui::RectTransform* rect) {
    if (rect && _burst && IsPartlyInsideViewport(*rect)) _burst->Emit(*rect);
}

// Finds the last unlocked row, even with locked ones before it: unlocked, locked, unlocked gives
// 2. None gives -1. Stopping at the row count keeps the result a valid index into _rows.
int MiniMergeProgressOfferWindow::LatestUnlockedIndex() const {
    const auto states = _offerService->GetRowStates();
    int latest = -1;
    for (size_t i = 0; i < states.size() && i < _rows.size(); ++i)
        if (states[i].isUnlocked) latest = static_cast<int>(i);
    return latest;
}

// Plays the reveal of newly unlocked rows, then releases their buttons. The window may close
// during any wait, so it is looked up again after each one that is followed by more work on it.
task::Task<void> MiniMergeProgressOfferWindow::PlayOpeningAsync(Ref<MiniMergeProgressOfferWindow> self) {
    co_await task::NextFrame();
    auto* window = self.get();
    if (!window || window->_rows.empty()) co_return;
    std::vector<task::Task<void>> running;
    // Pending rows are put in their starting state before the repaint, and PlayFill is called only
    // after it.
    for (const auto& ref : window->_rows)
        if (auto* row = ref.get(); row && window->_pendingReveal.count(row->itemId())) row->PrepareFill();
    window->Render();
    running.push_back(ScrollToLatestAsync(self));
    for (const auto& ref : window->_rows)
        if (auto* row = ref.get(); row && window->_pendingReveal.count(row->itemId())) running.push_back(row->PlayFill());
    window = nullptr;
    // All steps are awaited before the pending set is cleared, so no button is released while the
    // scroll or a fill is still running.
    for (auto& step : running) co_await step;
    window = self.get();
    if (!window) co_return;
    window->_pendingReveal.clear();
    window->_isAppearAnimated = true;
    window->Render();
}

task::Task<void> MiniMergeProgressOfferWindow::ScrollToLatestAsync(Ref<MiniMergeProgressOfferWindow> self) {
    auto* window = self.get();
    platform::ui::ScrollRect* scroll = window ? window->_scrollRect.get() : nullptr;
    platform::ui::RectTransform* content = scroll ? scroll->content() : nullptr;
    const platform::ui::RectTransform* viewport = ViewportOf(scroll);
    if (!content || !viewport) co_return;
    const int index = window->LatestUnlockedIndex();
    // Heights are read just below, so the layout is brought up to date first. The list then starts
    // from the top, which is position 1.
    platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    scroll->StopMovement();
    scroll->setVerticalNormalizedPosition(1);
    const float viewportHeight = viewport->rect().height;
    const float scrollable = content->rect().height - viewportHeight;
    auto* row = index >= 0 ? window->_rows[static_cast<size_t>(index)].get() : nullptr;
    const auto* rowRect = row ? row->node().GetComponent<platform::ui::RectTransform>() : nullptr;
    // Stays at the top when nothing is unlocked or the content fits the viewport. The check also
    // keeps zero out of the division below.
    if (!rowRect || scrollable <= 0) co_return;
    platform::Vector3 corners[4];
    rowRect->GetWorldCorners(corners);
    // Corners 0 and 2 are opposite each other, so their average is the row's centre, here in
    // content space.
    const platform::Vector2 centre = content->node().InverseTransformPoint(
        platform::Vector2{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    const float contentTop = content->rect().y + content->rect().height;
    // Distance from the top that centres the row. With content 2000 high and a viewport of 600,
    // 1400 can scroll; a centre 1100 down gives 800, so the position is 1 - 800 / 1400, about
    // 0.43. A centre 200 down gives -100, clamped to 0, and the list stays at the top.
    const float distance = std::clamp(contentTop - centre.y - viewportHeight / 2, 0.0f, scrollable);
    Ref<platform::ui::ScrollRect> target(scroll);
    window->_scrollTween.Kill();
    window->_scrollTween = platform::tween::To<float>(
                               window, [target] { return target ? target->verticalNormalizedPosition() : 1.0f; },
                               [target](float value) {
                                   if (auto* s = target.get()) s->setVerticalNormalizedPosition(value);
                               },
                               1.0f - distance / scrollable, _SCROLL_DURATION)
                               .SetEase(platform::tween::Ease::InOutCubic);
    // The handle is copied so that the wait doesn't reach into a window that may be gone.
    const platform::tween::Tween tween = window->_scrollTween;
    window = nullptr;
    co_await platform::tween::AsTask(tween);
}

// Shines over the rows, then opens the padlocks in order. The paid claim button stays disabled
// from the first Render here until the last.
task::Task<void> MiniMergeProgressOfferWindow::PlayPurchaseAsync(Ref<MiniMergeProgressOfferWindow> self) {
    auto* window = self.get();
    if (!window) co_return;
    window->_isPurchasePlaying = true;
    window->Render();
    float longest = 0;
    // Rows may shine for different times, so the wait lasts as long as the longest.
    for (const auto& ref : window->_rows)
        if (auto* row = ref.get()) longest = std::max(longest, row->PlayShine());
    window = nullptr;
    co_await task::Delay(Ms(longest), task::CancellationToken::None(), task::DelayType::Unscaled);
    window = self.get();
    if (!window) co_return;
    // Held as Refs because buttons can be destroyed during the staggered waits; such a button is
    // skipped.
    std::vector<Ref<MiniMergeProgressOfferClaimButtonView>> padlocked;
    for (const auto& ref : window->_rows)
        if (auto* row = ref.get()) {
            row->StopShine();
            if (auto* button = row->padlockedButton()) padlocked.emplace_back(button);
        }
    window = nullptr;
    for (size_t i = 0; i < padlocked.size(); ++i) {
        // No wait before the first padlock. Three of them start at 0, 0.15 and 0.3 s, and the
        // final wait of 0.7 s ends the sequence at about 1 s.
        if (i > 0) co_await task::Delay(Ms(_PADLOCK_STAGGER), task::CancellationToken::None(), task::DelayType::Unscaled);
        if (!self.get()) co_return;
        if (auto* button = padlocked[i].get()) {
            button->PlayPadlockUnlock();
            button->PlayBreath(_PADLOCK_OPEN_DURATION);
        }
    }
    co_await task::Delay(Ms(_PADLOCK_OPEN_DURATION), task::CancellationToken::None(), task::DelayType::Unscaled);
    window = self.get();
    if (!window) co_return;
    window->_isPurchasePlaying = false;
    window->Render();
}

void MiniMergeProgressOfferWindow::OnPadlockTap(platform::Vector3 worldTop) {
    // The hint view is shared, so a new tap cancels the run that is still showing it. The new
    // token is also linked to the window's destruction.
    if (_hintCts) {
        _hintCts->Cancel();
        _hintCts->Dispose();
    }
    _hintCts = std::make_unique<task::CancellationTokenSource>(
        task::CancellationTokenSource::CreateLinkedTokenSource(destroyCancellationToken(), task::CancellationToken::None()));
    auto* hint = _hintView.get();
    if (!hint) return;
    hint->Setup(Orders::HintMessageData::FromWorldPos(_VIP_HINT, worldTop, Orders::EHintMessageType::Error, -1));
    platform::scene::Node* parent = hint->node().parent();
    if (parent) {
        const platform::Vector2 local = parent->InverseTransformPoint(platform::Vector2{worldTop.x, worldTop.y});
        hint->node().setLocalPosition({local.x, local.y, 0});
    }
    // The message was set above, so the layout is rebuilt before the hint's width is measured.
    if (auto* rect = hint->rect()) platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    const auto* parentRect = parent ? parent->GetComponent<platform::ui::RectTransform>() : nullptr;
    const auto* hintRect = hint->rect();
    if (parentRect && hintRect) {
        const platform::Rect p = Core::RectTransformUtils::GetWorldRect(*parentRect);
        const platform::Rect h = Core::RectTransformUtils::GetWorldRect(*hintRect);
        // Pushes the hint back inside its parent horizontally. For a parent from 0 to 1000 and a
        // hint from 900 to 1100 the shift is -100. If both sides stick out, the left edge is the
        // one aligned.
        float shift = 0;
        if (p.x > h.x) shift = p.x - h.x;
        else if (p.x + p.width < h.x + h.width) shift = (p.x + p.width) - (h.x + h.width);
        // The shift is in world units, so it is divided by the parent's scale: -100 at scale 2
        // becomes -50. A zero scale leaves it undivided.
        const float scaleX = parent->lossyScale().x;
        hint->OffsetX(scaleX != 0 ? shift / scaleX : shift);
    }
    Core::DebugExtension::ForgetWithReport(ShowHintAsync(Ref<MiniMergeProgressOfferWindow>(this), _hintCts->Token()));
}

// Shows the hint, waits and hides it. The token is tested after each wait, because a cancelled run
// must not deactivate a view that a newer tap is already using.
task::Task<void> MiniMergeProgressOfferWindow::ShowHintAsync(Ref<MiniMergeProgressOfferWindow> self, task::CancellationToken token) {
    auto* window = self.get();
    auto* hint = window ? window->_hintView.get() : nullptr;
    if (!hint) co_return;
    Ref<MergeScreen::HintMessageView> view(hint);
    window = nullptr;
    co_await hint->PlayAppearAnimation(token);
    if (token.IsCancellationRequested() || !view.get()) co_return;
    co_await task::Delay(Ms(_HINT_LIFETIME_SEC), token, task::DelayType::Unscaled);
    if (token.IsCancellationRequested() || !view.get()) co_return;
    co_await view.get()->PlayDisappearAnimation(token);
    if (token.IsCancellationRequested()) co_return;
    if (auto* gone = view.get()) gone->node().SetActive(false);
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
