/*
 * Shows a chain of promotion cards as a row in which the first card can be taken and the ones
 * behind it wait locked. A click travels from the card to the window, which runs one long
 * coroutine: buy if the card has a price, grant, fly the points to the counter, fill the progress
 * bar, pay out completed missions, then shift the row. The chain service owns the state; the views
 * read it again after a grant. The coroutines hold a Ref to their view instead of a bare pointer,
 * because the view can be destroyed during an await. A separate badge shows the countdown and red
 * dot, and asks the service to open the window.
 */
#include "promotions/chain/ChainPromotionViews.h"

#include "analytics/messages/purchase/ChainPromotionRewardReceivedAnalyticMessage.h"
#include "core/time/TimeConverter.h"
#include "core/time/TimerV2.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "platform/core/Random.h"
#include "platform/di/Resolver.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/task/Waits.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "promotions/PromotionViewSupport.h"
#include "rewards/flights/FieldCollectablesAnimationConfig.h"
#include "rewards/presentation/IRewardPresentationService.h"
#include "rewards/presentation/RewardViewHolder.h"
#include "rewards/service/EPromiseState.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/RewardPromise.h"
#include "shop/purchases/IPurchaseService.h"
#include "ui/collect/CollectCurrencyAnimator.h"
#include "ui/hud/CurrencyCoinView.h"
#include "ui/hud/CurrencyEnergyView.h"
#include "ui/hud/CurrencyGemView.h"
#include "core/reporting/DebugExtension.h"
#include "core/reporting/ReactiveEx.h"
#include "ui/rewards/AnimatedLockView.h"
#include "ui/skeleton/SkeletonAnimationControllerBase.h"
#include "ui/widgets/ProgressBar.h"

#include <algorithm>
#include <chrono>

namespace Orchardy::Scripts::Promotions {

using platform::scene::FindComponentAt;
namespace tw = platform::tween;
using Analytics::AnalyticMessages::Purchase::ChainPromotionRewardReceivedAnalyticMessage;

namespace {

// An empty path means the part is not configured and gives null, so callers treat such parts as
// optional. The helpers below accept that null.
platform::scene::Node* FindNode(const platform::scene::Node& root, const std::string& path) {
    return path.empty() ? nullptr : root.Find(path);
}

void SetActive(platform::scene::Node* node, bool active) {
    if (node) node->SetActive(active);
}

// The centre of the node's world rect (depth 0), or its position without a rect.
platform::Vector3 WorldCentre(const platform::scene::Node& node) {
    // Corners 0 and 2 are diagonal opposites, so their mean is the centre whatever the pivot is:
    // (0, 0) and (100, 40) give (50, 20).
    auto* rect = node.GetComponent<platform::ui::RectTransform>();
    if (!rect) return node.position();
    platform::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0};
}

void SetScale(platform::scene::Node* node, float scale) {
    if (node) node->setLocalScale(platform::Vector3{scale, scale, 1});
}

} // namespace

// --- card ---

ChainPromotionItemView::ChainPromotionItemView(platform::scene::ComponentSettings& settings)
    : _itemPath(settings.GetString("item", "")),
      _checkMarkPath(settings.GetString("checkMark", "")),
      _glowPath(settings.GetString("glow", "")),
      _buyButtonPath(settings.GetString("buyButton", "")),
      _priceTextPath(settings.GetString("priceText", "")),
      _lockPath(settings.GetString("lock", "")),
      _buttonPath(settings.GetString("button", "")),
      _pointsIconPath(settings.GetString("pointsIcon", "")),
      _pointsValuePath(settings.GetString("pointsValue", "")),
      _rewardViewHolderPaths(ViewSupport::Paths(settings, "rewardViewHolders")) {}

// The purchase service may be null afterwards; Setup then gets no price, and paid cards refuse
// clicks.
void ChainPromotionItemView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: purchases (no store).
    Construct(resolver.TryResolve<Shop::IPurchaseService>());
}

void ChainPromotionItemView::Awake() {
    InnerView::Awake();
    // Unlike the other paths, an empty item path falls back to the rect on this very node. The
    // window moves and scales this rect when it animates the row.
    _itemRt = _itemPath.empty() ? node().GetComponent<platform::ui::RectTransform>()
                                : FindComponentAt<platform::ui::RectTransform>(node(), _itemPath);
    _checkMark = FindNode(node(), _checkMarkPath);
    _glow = FindNode(node(), _glowPath);
    _buyButton = FindComponentAt<platform::ui::Button>(node(), _buyButtonPath);
    _priceText = FindComponentAt<platform::ui::Text>(node(), _priceTextPath);
    _lock = FindComponentAt<UI::AnimatedLockView>(node(), _lockPath);
    _buttonRt = FindNode(node(), _buttonPath);
    _pointsIcon = FindComponentAt<platform::ui::Image>(node(), _pointsIconPath);
    _pointsValue = FindComponentAt<platform::ui::Text>(node(), _pointsValuePath);
    _rewardViewHolders = ViewSupport::Holders(node(), _rewardViewHolderPaths);
    // The holders' places are recorded here, before Setup moves any of them, so the centring
    // always starts from the layout and does not drift as the view is reused for later cards. A
    // missing holder still gets a zero entry, which keeps the indices equal to those of
    // _rewardViewHolders.
    _rewardHolderPositions.clear();
    for (const auto& holder : _rewardViewHolders) {
        auto* rect = holder ? holder->node().GetComponent<platform::ui::RectTransform>() : nullptr;
        _rewardHolderPositions.push_back(rect ? rect->anchoredPosition() : platform::Vector2{});
    }
}

platform::ui::RectTransform* ChainPromotionItemView::itemRt() const { return _itemRt.get(); }

// Runs again each time the window reuses this view for a later card, so it also resets what
// PlayHideBuyButton and UpdateProgressCurrencyState left behind. It does not touch the lock: the
// caller follows it with UpdateState.
void ChainPromotionItemView::Setup(const ChainPromotionCardBalanceData& card) {
    InnerView::Setup(card);
    // A hide animation still running would go on scaling the button and check mark after they are
    // reset at the end of this method.
    _hideSequence.Kill();
    const std::vector<Rewards::RewardData> rewards = card.GetRewards();
    if (card.isFree()) {
        if (_priceText) _priceText->setText("FREE");
        _isUnavailable = false;
    } else {
        // With no store the price stays empty, which marks a paid card as unavailable. A paid card
        // without rewards is refused too, while a free card can always be clicked once unlocked.
        const std::string price = _purchases ? _purchases->GetPrice(card.skuBase) : "";
        if (_priceText) _priceText->setText(price);
        _isUnavailable = price.empty() || rewards.empty();
    }
    ViewSupport::SetupRewards(_rewardViewHolders, rewards);
    // The shown rewards sit centred across the holders' places.
    const size_t shown = std::min(rewards.size(), _rewardViewHolders.size());
    for (size_t i = 0; i < shown && shown < _rewardHolderPositions.size(); ++i) {
        auto* rect = _rewardViewHolders[i] ? _rewardViewHolders[i]->node().GetComponent<platform::ui::RectTransform>() : nullptr;
        if (!rect) continue;
        // Half the distance between the last holder and the last one in use. With holders at -100,
        // 0 and 100, one reward gives (100 + 100) / 2 = 100 and lands at 0; two give (100 - 0) / 2
        // = 50 and land at -50 and 50.
        const float offset = (_rewardHolderPositions[_rewardHolderPositions.size() - 1].x - _rewardHolderPositions[shown - 1].x) / 2;
        rect->setAnchoredPosition({_rewardHolderPositions[i].x + offset, _rewardHolderPositions[i].y});
    }
    if (_pointsValue) _pointsValue->setText(std::to_string(card.progressPoints));
    if (_buyButton)
        _buyButton->OnClickAsObservable().Subscribe([this](const rx::Unit&) { OnClicked(); }).AddTo(collector());
    UpdateProgressCurrencyState(true);
    // The state before a purchase: button at full size, check mark shrunk to nothing.
    // PlayHideBuyButton swaps the two.
    SetScale(_buttonRt, 1);
    SetScale(_checkMark, 0);
}

// Only decides whether the click counts. A locked or unavailable card answers with the error sound
// and emits nothing, so the window hears of clicks on cards that may be taken.
void ChainPromotionItemView::OnClicked() {
    if (_isLocked || _isUnavailable) {
        PlaySound("ErrorClip");
        return;
    }
    PlaySound("ClickClip");
    _buyButtonClicked.OnNext(rx::Unit{});
}

// Sets the flag that OnClicked checks as well as the visuals, so the lock is enforced even when
// the card has no lock view or glow.
void ChainPromotionItemView::UpdateState(bool isLocked) {
    _isLocked = isLocked;
    if (UI::AnimatedLockView* lock = _lock.get()) {
        if (isLocked)
            lock->Show();
        else
            lock->Hide();
    }
    SetActive(_glow, !isLocked);
}

// The window switches these off when the points leave the card; Setup switches them on again for
// the next card.
void ChainPromotionItemView::UpdateProgressCurrencyState(bool isActive) {
    if (_pointsIcon) _pointsIcon->node().SetActive(isActive);
    if (_pointsValue) _pointsValue->node().SetActive(isActive);
}

// The button shrinks first and the check mark then overshoots to 1.15 and settles at 1. With both
// nodes present this takes 0.18 + 0.18 + 0.1 = 0.46 s, and the returned task lets the caller wait
// for it. With neither, the sequence is empty.
task::Task<void> ChainPromotionItemView::PlayHideBuyButton() {
    _hideSequence.Kill();
    _hideSequence = tw::Sequence::Create();
    if (_buttonRt) _hideSequence.Append(tw::DOScale(_buttonRt, 0.0f, 0.18f).SetEase(tw::Ease::InBack));
    if (_checkMark) {
        _hideSequence.Append(tw::DOScale(_checkMark, 1.15f, 0.18f).SetEase(tw::Ease::OutBack, 1.3f));
        _hideSequence.Append(tw::DOScale(_checkMark, 1.0f, 0.1f).SetEase(tw::Ease::OutQuad));
    }
    // Ties the sequence to this node, so the tweens do not outlive the parts they scale.
    _hideSequence.SetLink(&node());
    return tw::AsTask(_hideSequence);
}

// --- points counter ---

ChainPromotionCurrencyView::ChainPromotionCurrencyView(platform::scene::ComponentSettings& settings)
    : _anchorPath(settings.GetString("animationAnchor", "")), _animationPath(settings.GetString("animation", "")) {}

void ChainPromotionCurrencyView::Awake() {
    InnerView::Awake();
    _anchor = _anchorPath.empty() ? &node() : FindNode(node(), _anchorPath);
    // An empty path means the controller sits on this node, as with the anchor above.
    _animation = _animationPath.empty() ? node().GetComponent<UI::SkeletonAnimationControllerBase>()
                                        : FindComponentAt<UI::SkeletonAnimationControllerBase>(node(), _animationPath);
}

void ChainPromotionCurrencyView::Setup() {
    InnerView::Setup();
    Play("idle");
}

void ChainPromotionCurrencyView::Play(const char* animation) {
    // The skeleton can be absent although the controller exists, so both are checked before
    // playing; otherwise the call does nothing.
    if (UI::SkeletonAnimationControllerBase* controller = _animation.get(); controller && controller->skeletonAnimation())
        controller->PlayAnimation(animation, true, 0);
}

// Calls made while the active animation runs are dropped, so several quick ones give a single run
// of 700 ms instead of restarting it. The flag is set before the coroutine starts and cleared at
// its end.
void ChainPromotionCurrencyView::PlayOnCollectAnimation() {
    if (_isActiveAnimated) return;
    _isActiveAnimated = true;
    Core::DebugExtension::ForgetWithReport(PlayActive(this));
}

task::Task<void> ChainPromotionCurrencyView::PlayActive(platform::scene::Ref<ChainPromotionCurrencyView> self) {
    ChainPromotionCurrencyView* view = self.get();
    if (!view) co_return;
    view->Play("Active");
    const task::CancellationToken lifetime = view->destroyCancellationToken();
    // The delay is tied to the view's lifetime, and the pointer is fetched again afterwards
    // because the view may have gone during the wait.
    auto wait = task::Delay(700, lifetime);
    co_await std::move(wait);
    view = self.get();
    if (!view) co_return;
    view->Play("idle");
    view->_isActiveAnimated = false;
}

// --- window ---

ChainPromotionWindow::ChainPromotionWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _offerPaths(ViewSupport::Paths(settings, "offersViewList")),
      _timerTextPath(settings.GetString("timerText", "")),
      _arrowsPath(settings.GetString("arrowsCG", "")),
      _offersCgPath(settings.GetString("offersCG", "")),
      _progressBarPath(settings.GetString("progressBar", "")),
      _rewardHolderPath(settings.GetString("progressBarRewardHolder", "")),
      _rewardPath(settings.GetString("progressBarReward", "")),
      _counterPath(settings.GetString("chainPromotionCurrencyView", "")),
      _coinPath(settings.GetString("currencyCoinView", "")),
      _energyPath(settings.GetString("currencyEnergyView", "")),
      _gemPath(settings.GetString("currencyGemView", "")) {}

// Defaulted here, where the types of the owned animator, its settings and the random source are
// complete.
ChainPromotionWindow::~ChainPromotionWindow() = default;

void ChainPromotionWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    _broker = resolver.Resolve<rx::MessageBroker>();
    // Optional here: purchases (no store); the field's content (no content system).
    Construct(resolver.Resolve<IChainPromotionService>(), resolver.TryResolve<Shop::IPurchaseService>(),
              resolver.TryResolve<MergeField::MergeFieldConfig>());
    _rewards = resolver.Resolve<Rewards::IRewardService>();
    _presenter = resolver.Resolve<Rewards::IRewardPresentationService>();
}

// Makes rewards registered from now on start their flight at this node. It must run before the
// grant, since a promise registered earlier is not seen. AwaitGrant ends the subscription; a new
// call replaces the old one, and a null node just removes it.
void ChainPromotionWindow::FlyGrantsFrom(platform::scene::Node* from) {
    _grantSources.Dispose();
    if (!_rewards || !_presenter || !from) return;
    // The position is taken once, by value, so the flights keep their start point even if the node
    // moves, shrinks or is destroyed before the reward is registered.
    const platform::Vector3 at = WorldCentre(*from);
    auto presenter = _presenter;
    _grantSources = _rewards->onRewardRegistered().Subscribe([presenter, at](const std::shared_ptr<Rewards::IRewardPromise>& promise) {
        if (promise) presenter->RegisterAnimationSource(*promise, {at.x, at.y});
    });
}

void ChainPromotionWindow::Construct(std::shared_ptr<IChainPromotionService> chain, std::shared_ptr<Shop::IPurchaseService> purchases,
                                     std::shared_ptr<MergeField::MergeFieldConfig> mergeFieldConfig) {
    _chain = std::move(chain);
    _purchases = std::move(purchases);
    _mergeFieldConfig = std::move(mergeFieldConfig);
}

void ChainPromotionWindow::Awake() {
    WindowWithCloseButton::Awake();
    _offers.clear();
    // A view that is not found keeps its empty entry, so an index in _offers still stands for a
    // slot in the row.
    for (const std::string& path : _offerPaths) _offers.emplace_back(FindComponentAt<ChainPromotionItemView>(node(), path));
    _timerText = FindComponentAt<platform::ui::Text>(node(), _timerTextPath);
    _arrowsCG = FindComponentAt<platform::ui::CanvasGroup>(node(), _arrowsPath);
    _offersCG = FindComponentAt<platform::ui::CanvasGroup>(node(), _offersCgPath);
    _progressBar = FindComponentAt<Core::ProgressBar>(node(), _progressBarPath);
    _rewardHolder = FindNode(node(), _rewardHolderPath);
    _progressBarReward = FindComponentAt<Rewards::RewardViewHolder>(node(), _rewardPath);
    _counter = FindComponentAt<ChainPromotionCurrencyView>(node(), _counterPath);
    _coinView = FindComponentAt<UI::CurrencyCoinView>(node(), _coinPath);
    _energyView = FindComponentAt<UI::CurrencyEnergyView>(node(), _energyPath);
    _gemView = FindComponentAt<UI::CurrencyGemView>(node(), _gemPath);
}

void ChainPromotionWindow::Setup(const ChainPromotionWindowData& data) {
    WindowWithCloseButton::Setup(data);
    _openSource = data.openSource;
    // Drops the card and timer subscriptions of an earlier Setup. Without this, a window set up
    // twice would get each buy click and timer tick twice.
    _setupSubscriptions.Clear();
    // Everything below reads the chain's data, so without a chain the window is left unfilled and
    // the intro does not run.
    if (!_chain || !_chain->chainPromotionData().hasChain()) return;
    SetupProgressBar();
    SetupOffers();
    SetupTimer();
    // Must come before Intro, which indexes _offersPositions with the indices of _offers and moves
    // the cards away from those places.
    PrepareAnimations();
    if (_coinView) _coinView->Setup();
    if (_energyView) _energyView->Setup();
    if (_gemView) _gemView->Setup();
    if (_counter) _counter->Setup();
    Core::DebugExtension::ForgetWithReport(Intro(this));
}

void ChainPromotionWindow::SetupProgressBar() {
    ChainPromotionData& data = _chain->chainPromotionData();
    const ChainPromotionMissionBalanceData* mission = data.currentMission();
    if (Core::ProgressBar* bar = _progressBar.get()) {
        // With no mission left the target is 0. The fill passes true as its first argument here;
        // UpdateProgressBar passes false when it continues from the value on screen.
        bar->Setup(data.currentMissionPoints, mission ? mission->targetPoints : 0);
        Core::DebugExtension::ForgetWithReport(bar->PlayProgress(true, true, 1.0f, destroyCancellationToken()));
    }
    if (Rewards::RewardViewHolder* reward = _progressBarReward.get(); reward && mission) reward->Setup(mission->GetReward());
}

void ChainPromotionWindow::SetupOffers() {
    ChainPromotionData& data = _chain->chainPromotionData();
    for (int i = 0; i < static_cast<int>(_offers.size()); ++i) {
        ChainPromotionItemView* view = _offers[static_cast<size_t>(i)].get();
        const ChainPromotionCardBalanceData* card = data.CardAt(i);
        if (!view || !card) continue;
        view->Setup(*card);
        // Slot 0 holds the card that can be taken now; the others stay locked until the row
        // shifts.
        view->UpdateState(i != 0);
        // The subscription follows the view, not the slot. When a view later moves to the end of
        // the row it stays subscribed, and its lock keeps it silent until it is first again.
        view->BuyButtonClicked().Subscribe([this](const rx::Unit&) { OnBuyButtonClicked(); }).AddTo(_setupSubscriptions);
    }
}

void ChainPromotionWindow::SetupTimer() {
    Core::TimerV2* timer = _chain->timer();
    if (!timer) return;
    timer->leftTimeRx()
        .AsObservable()
        .Subscribe([this](const Core::TimeSpan& left) {
            if (_timerText) _timerText->setText(Core::TimeConverter::ToCountdown(left));
        })
        .AddTo(_setupSubscriptions);
}

// Records the slots of the row, with a zero entry for a missing card so that the sizes match;
// AnimateOfferShift does nothing if they differ.
void ChainPromotionWindow::PrepareAnimations() {
    _offersPositions.clear();
    for (const auto& offer : _offers) {
        platform::ui::RectTransform* rect = offer ? offer->itemRt() : nullptr;
        _offersPositions.push_back(rect ? rect->anchoredPosition() : platform::Vector2{});
    }
    // Without the field's animation settings the points are shown without a flight.
    if (_mergeFieldConfig && !_currencyAnimator) {
        _collectablesConfig = std::make_unique<Rewards::FieldCollectablesAnimationConfig>(*_mergeFieldConfig);
        _random = std::make_unique<platform::Random>();
        _currencyAnimator = std::make_unique<UI::CollectCurrencyAnimator<platform::ui::Image>>(*_collectablesConfig, &node(), *_random);
    }
}

// Hides the row, drops the cards 2500 units below their slots, waits 150 ms and lets them rise one
// after another. The arrows fade in last.
task::Task<void> ChainPromotionWindow::Intro(platform::scene::Ref<ChainPromotionWindow> self) {
    ChainPromotionWindow* window = self.get();
    if (!window) co_return;
    if (window->_arrowsCG) window->_arrowsCG->alpha = 0;
    if (window->_offersCG) window->_offersCG->alpha = 0;
    // The row's tweens are the only ones on the cards' rects: they end at their targets.
    window->_moveOffersSeq.Kill(true);
    for (size_t i = 0; i < window->_offers.size(); ++i) {
        platform::ui::RectTransform* rect = window->_offers[i] ? window->_offers[i]->itemRt() : nullptr;
        if (!rect) continue;
        // A shift cut short can leave the first card scaled down, so scale and rotation are
        // restored before the cards are placed.
        rect->node().setLocalScale(platform::Vector3::One());
        rect->node().setLocalRotation(0);
        const platform::Vector2 at = window->_offersPositions[i];
        rect->setAnchoredPosition({at.x, at.y - 2500});
    }
    const task::CancellationToken lifetime = window->destroyCancellationToken();
    auto wait = task::Delay(150, lifetime);
    co_await std::move(wait);
    window = self.get();
    if (!window) co_return;
    if (window->_offersCG) window->_offersCG->alpha = 1;
    window->_moveOffersSeq.Kill();
    window->_moveOffersSeq = tw::Sequence::Create();
    for (size_t i = 0; i < window->_offers.size(); ++i) {
        platform::ui::RectTransform* rect = window->_offers[i] ? window->_offers[i]->itemRt() : nullptr;
        if (!rect) continue;
        const platform::Vector2 at = window->_offersPositions[i];
        tw::Sequence card = tw::Sequence::Create();
        // Staggers the cards by 0.09 s. The fourth (i = 3) starts at 0.27 s, overshoots its slot
        // by 30 units at 0.55 s and settles at 0.70 s.
        card.AppendInterval(static_cast<float>(i) * 0.09f);
        card.Append(tw::DOAnchorPos(rect, {at.x, at.y + 30}, 0.28f).SetEase(tw::Ease::OutQuad));
        card.Append(tw::DOAnchorPos(rect, at, 0.15f).SetEase(tw::Ease::InQuad));
        window->_moveOffersSeq.Join(card);
    }
    if (window->_arrowsCG) window->_moveOffersSeq.Append(tw::DOFade(window->_arrowsCG.get(), 1.0f, 0.1f));
    window->_moveOffersSeq.SetLink(&window->node());
    auto moved = tw::AsTask(window->_moveOffersSeq, lifetime);
    co_await std::move(moved);
}

void ChainPromotionWindow::SetCloseInteractable(bool interactable) {
    if (platform::ui::Button* close = closeButton()) close->setInteractable(interactable);
}

// Lets one card be taken at a time. The flag and the disabled close button stay in force through
// purchase, grant and animations, until TakeCard calls its stop helper.
void ChainPromotionWindow::OnBuyButtonClicked() {
    if (_isOfferAnimationInProgress) return;
    _isOfferAnimationInProgress = true;
    SetCloseInteractable(false);
    Core::DebugExtension::ForgetWithReport(TakeCard(this));
}

// Waits for a grant to finish and then ends the subscription made by FlyGrantsFrom, so later
// rewards do not fly from this place. A null promise counts as finished. False means the window is
// gone and the caller must return without touching it.
task::Task<bool> ChainPromotionWindow::AwaitGrant(platform::scene::Ref<ChainPromotionWindow> self,
                                                 std::shared_ptr<Rewards::RewardPromise> promise) {
    if (promise) {
        auto granted = promise->WaitUntilComplete();
        co_await std::move(granted);
    }
    ChainPromotionWindow* window = self.get();
    if (!window) co_return false;
    window->_grantSources.Dispose();
    co_return true;
}

// The whole path of one card. Every early exit with the window still alive after the chain check
// goes through stop, or the window would stay unable to close or take another card.
task::Task<void> ChainPromotionWindow::TakeCard(platform::scene::Ref<ChainPromotionWindow> self) {
    ChainPromotionWindow* window = self.get();
    if (!window || !window->_chain) co_return;
    auto chain = window->_chain;
    // Looks the window up through the Ref, so it may be called after any await and does nothing
    // once the window is destroyed.
    auto stop = [self] {
        if (ChainPromotionWindow* w = self.get()) {
            w->_isOfferAnimationInProgress = false;
            w->SetCloseInteractable(true);
        }
    };
    const ChainPromotionCardBalanceData* current = chain->chainPromotionData().currentCard();
    if (!current) {
        stop();
        co_return;
    }
    // A copy, because the grant changes the chain's data while the card's points are still needed
    // afterwards.
    const ChainPromotionCardBalanceData card = *current;
    const bool isFree = card.isFree();
    if (!isFree) {
        // Checked before the purchase starts, so no money is asked for a card that would give
        // nothing.
        if (card.GetRewards().empty() || !window->_purchases) {
            stop();
            co_return;
        }
        auto purchases = window->_purchases;
        // Temporaries of an awaited expression are destroyed twice by our compiler: the request stands alone.
        Shop::PurchaseAnalyticData analytics{"ChainPromotionOffer", "ChainPromotionWindow", window->_openSource};
        auto request = purchases->RealMoneyPurchase(card.skuBase, std::move(analytics));
        const bool bought = co_await std::move(request);
        window = self.get();
        if (!window) co_return;
        if (!bought) {
            stop();
            co_return;
        }
    }
    // Read before the grant, so the analytic message sent later names the card that was taken,
    // whatever the grant does to the index.
    const int cardId = chain->chainPromotionData().currentCardIndex();
    // The service counts the card's points with the grant, before anything is shown.
    ChainPromotionItemView* taken = window->_offers.empty() ? nullptr : window->_offers[0].get();
    window->FlyGrantsFrom(taken ? &taken->node() : nullptr);
    auto promise = chain->GrantCurrentCard(false);
    // The card's container opened as it was granted; its rewards fly from the card to their counters.
    std::vector<std::shared_ptr<Rewards::RewardPromise>> inner;
    if (promise && window->_rewards && window->_rewards->TryGetInnerPromises(*promise, inner))
        for (const auto& child : inner)
            if (child && child->currentState() == Rewards::EPromiseState::Registered) child->Grant(false);
    auto cardPaid = AwaitGrant(self, std::move(promise));
    if (!co_await std::move(cardPaid)) co_return;
    // AwaitGrant returned true, which it does only after finding the window alive, so the pointer
    // is used without another check.
    window = self.get();
    if (window->_broker) window->_broker->Publish(ChainPromotionRewardReceivedAnalyticMessage(window->_openSource, isFree, true, cardId));
    if (ChainPromotionItemView* first = window->_offers.empty() ? nullptr : window->_offers[0].get()) {
        // The flight takes the icon's place and sprite first; then the card's own icon and number
        // are hidden, so the points are not shown both on the card and in the air.
        window->CollectProgressCurrency(first->progressCurrencyImage(), card.progressPoints);
        first->UpdateProgressCurrencyState(false);
    }
    const task::CancellationToken lifetime = window->destroyCancellationToken();
    // The flight itself is not awaited. Half a second gives the icons a head start before the bar
    // begins to fill.
    auto wait = task::Delay(500, lifetime);
    co_await std::move(wait);
    auto filled = UpdateProgressBar(self);
    co_await std::move(filled);
    window = self.get();
    if (!window) co_return;
    // The second card opens before it slides into the first slot. A click on it during the
    // animations is still dropped, because _isOfferAnimationInProgress stays set until stop.
    if (window->_offers.size() > 1)
        if (ChainPromotionItemView* second = window->_offers[1].get()) second->UpdateState(false);
    window->PlaySound("CardsChangeClip");
    if (ChainPromotionItemView* first = window->_offers.empty() ? nullptr : window->_offers[0].get()) {
        auto hidden = first->PlayHideBuyButton();
        co_await std::move(hidden);
    }
    auto shifted = AnimateOfferShift(self);
    co_await std::move(shifted);
    stop();
}

// A zero or negative amount does nothing at all. Without a counter or animator the sound still
// plays, but no icons fly.
void ChainPromotionWindow::CollectProgressCurrency(platform::ui::Image* image, int amount) {
    if (!image || amount <= 0) return;
    PlaySound("PeppersCounterClip");
    ChainPromotionCurrencyView* target = _counter.get();
    if (!target || !_currencyAnimator) return;
    const platform::Vector3 fromPos = WorldCentre(image->node());
    const platform::render::Sprite* sprite = image->sprite();
    UI::CollectCurrencyAnimationData<platform::ui::Image> data;
    data.fromPosition = fromPos;
    data.target = target;
    data.amount = amount;
    // Gives the flying icons the look of the card's own points icon.
    data.onSetup = [sprite](platform::ui::Image* icon) {
        if (icon && sprite) icon->setSprite(sprite);
    };
    data.spreadFactor = 3.5f;
    data.scale = 1.1f;
    data.speedMultiplier = 0.7f;
    data.parent = &node();
    // Ends the flight with the window, since nobody waits for the task.
    data.ct = destroyCancellationToken();
    Core::DebugExtension::ForgetWithReport(_currencyAnimator->PlayFlyingCurrency(std::move(data)));
}

// Fills the bar with the points of the taken card, then pays completed missions one by one.
// Callers must look their window up again afterwards, as it can be destroyed in any of the awaits.
task::Task<void> ChainPromotionWindow::UpdateProgressBar(platform::scene::Ref<ChainPromotionWindow> self) {
    ChainPromotionWindow* window = self.get();
    if (!window || !window->_chain) co_return;
    // This copy keeps the service available across the awaits, when the window's own member may be
    // gone.
    auto chain = window->_chain;
    const auto token = window->destroyCancellationToken();
    ChainPromotionData& data = chain->chainPromotionData();
    const ChainPromotionMissionBalanceData* mission = data.currentMission();
    if (Core::ProgressBar* bar = window->_progressBar.get()) {
        // From the shown value: the points were already counted with the grant.
        bar->Setup(data.currentMissionPoints, mission ? mission->targetPoints : 0);
        auto played = bar->PlayProgress(false, true, 1.0f, token);
        co_await std::move(played);
    }
    std::optional<ChainPromotionMissionBalanceData> completed;
    int completedId = 0;
    // One card can finish more than one mission, so the loop runs until TryCompleteMission returns
    // false. Each pass swaps the shown reward, pays the finished mission and refills the bar for
    // the current one.
    while (true) {
        window = self.get();
        if (!window) co_return;
        if (!chain->chainPromotionData().TryCompleteMission(completed, completedId)) break;
        if (platform::scene::Node* holder = window->_rewardHolder) {
            window->_rewardSeq.Kill();
            window->_rewardSeq = tw::Sequence::Create();
            window->_rewardSeq.Append(tw::DOScale(holder, 1.15f, 0.1f).SetEase(tw::Ease::OutQuad));
            window->_rewardSeq.Append(tw::DOScale(holder, 0.0f, 0.18f).SetEase(tw::Ease::InBack));
            // The reward is replaced while the holder is at scale 0, so the change is not seen.
            // The callback runs later than this code and therefore finds the window through the
            // Ref again. With all four tweens the swap lasts 0.1 + 0.18 + 0.15 + 0.3 = 0.73 s.
            window->_rewardSeq.AppendCallback([self] {
                ChainPromotionWindow* w = self.get();
                const ChainPromotionMissionBalanceData* next = w && w->_chain ? w->_chain->chainPromotionData().currentMission() : nullptr;
                if (w && next)
                    if (Rewards::RewardViewHolder* reward = w->_progressBarReward.get()) reward->Setup(next->GetReward());
            });
            tw::Sequence grow = tw::Sequence::Create();
            grow.Join(tw::DOScale(holder, 1.4f, 0.15f).SetEase(tw::Ease::OutBack));
            grow.Append(tw::DOScale(holder, 1.0f, 0.3f).SetEase(tw::Ease::OutBack));
            window->_rewardSeq.Append(grow);
            window->_rewardSeq.SetLink(holder);
            auto shown = tw::AsTask(window->_rewardSeq, token);
            co_await std::move(shown);
        } else if (Rewards::RewardViewHolder* reward = window->_progressBarReward.get()) {
            if (const ChainPromotionMissionBalanceData* next = chain->chainPromotionData().currentMission())
                reward->Setup(next->GetReward());
        }
        // Called before GrantMission, which is evaluated on the next line, so the promise it
        // registers gets its start point.
        window->FlyGrantsFrom(window->_rewardHolder);
        auto missionPaid = AwaitGrant(self, chain->GrantMission(*completed, false));
        if (!co_await std::move(missionPaid)) co_return;
        window = self.get();
        if (window->_broker)
            window->_broker->Publish(ChainPromotionRewardReceivedAnalyticMessage(window->_openSource, true, false, completedId));
        ChainPromotionData& now = chain->chainPromotionData();
        const ChainPromotionMissionBalanceData* next = now.currentMission();
        if (Core::ProgressBar* bar = window->_progressBar.get()) {
            bar->Setup(now.currentMissionPoints, next ? next->targetPoints : 0);
            auto refilled = bar->PlayProgress(true, true, 1.0f, token);
            co_await std::move(refilled);
        }
    }
}

// Shrinks the first card, slides the others one slot forward, then shows the first view again at
// the end of the row with a new card. The slots in _offersPositions stay fixed; only the views
// change places.
task::Task<void> ChainPromotionWindow::AnimateOfferShift(platform::scene::Ref<ChainPromotionWindow> self) {
    ChainPromotionWindow* window = self.get();
    if (!window || window->_offers.empty() || window->_offersPositions.size() != window->_offers.size()) co_return;
    window->_moveOffersSeq.Kill();
    window->_moveOffersSeq = tw::Sequence::Create();
    platform::ui::RectTransform* firstRect = window->_offers[0] ? window->_offers[0]->itemRt() : nullptr;
    if (firstRect) window->_moveOffersSeq.Join(tw::DOScale(&firstRect->node(), 0.0f, 0.2f).SetEase(tw::Ease::InBack));
    for (size_t i = 1; i < window->_offers.size(); ++i) {
        platform::ui::RectTransform* rect = window->_offers[i] ? window->_offers[i]->itemRt() : nullptr;
        if (!rect) continue;
        // Card i moves to slot i - 1. Each starts 0.04 s after the one before, so the card at
        // index 3 waits 0.08 s and arrives at 0.28 s.
        window->_moveOffersSeq.Join(tw::DOAnchorPos(rect, window->_offersPositions[i - 1], 0.2f)
                                        .SetEase(tw::Ease::InOutQuad)
                                        .SetDelay(static_cast<float>(i - 1) * 0.04f));
    }
    // Runs after the slides and before the first view grows back, so its new content and its jump
    // to the last slot happen at scale 0.
    window->_moveOffersSeq.AppendCallback([self] {
        if (ChainPromotionWindow* w = self.get()) w->UpdateOfferViewWithNextOffer();
    });
    if (firstRect)
        window->_moveOffersSeq.Append(tw::DOScale(&firstRect->node(), 1.0f, 0.15f).SetEase(tw::Ease::OutBack, 1.2f));
    window->_moveOffersSeq.SetLink(&window->node());
    const task::CancellationToken lifetime = window->destroyCancellationToken();
    auto moved = tw::AsTask(window->_moveOffersSeq, lifetime);
    co_await std::move(moved);
}

// Turns the order A, B, C, D into B, C, D, A. The other views already stand in their new slots
// thanks to the slide; only A still has to be moved.
void ChainPromotionWindow::UpdateOfferViewWithNextOffer() {
    if (_offers.empty() || !_chain) return;
    auto first = _offers.front();
    _offers.erase(_offers.begin());
    // The entry is rotated even when its view is missing, which keeps the order in step with the
    // slots.
    _offers.push_back(first);
    ChainPromotionItemView* view = first.get();
    if (!view) return;
    if (const ChainPromotionCardBalanceData* card = _chain->chainPromotionData().CardAt(kSlots - 1)) view->Setup(*card);
    // The recycled view was unlocked as the first card, so it has to be locked again in the last
    // slot.
    view->UpdateState(true);
    if (platform::ui::RectTransform* rect = view->itemRt()) rect->setAnchoredPosition(_offersPositions.back());
}

task::Task<void> ChainPromotionWindow::CloseWindow() {
    // Runs before the base class starts closing. The badge listens to the service's
    // isRedDotActive, so a change made here can reach it.
    if (_chain) _chain->CheckRedDot();
    return WindowWithCloseButton::CloseWindow();
}

// --- badge ---

ChainPromotionBadge::ChainPromotionBadge(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")),
      _timerTextPath(settings.GetString("timerText", "")),
      _redDotPath(settings.GetString("redDot", "")) {}

// Can be called repeatedly: it looks up only the parts that are still unset. Awake and SetupBadge
// both use it, so their order does not matter.
void ChainPromotionBadge::FindParts() {
    if (!_button) _button = FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    if (!_timerText) _timerText = FindComponentAt<platform::ui::Text>(node(), _timerTextPath);
    if (!_redDot) _redDot = FindNode(node(), _redDotPath);
}

void ChainPromotionBadge::Awake() {
    BadgeView::Awake();
    FindParts();
}

void ChainPromotionBadge::Construct(di::Resolver& resolver) {
    BadgeView::Construct(resolver);
    Construct(resolver.Resolve<IChainPromotionService>());
}

void ChainPromotionBadge::SetupBadge() {
    // Construct has to come first, because everything below, including the click handler, uses the
    // service unchecked.
    if (!_chain) throw std::logic_error("ChainPromotionBadge: no chain promotion service");
    // A holder sets badges up in an inactive staging node, before they wake.
    FindParts();
    if (_button)
        Core::ReactiveEx::OnClickThrottleRx(_button->OnClickAsObservable(), 0.5)
            .Subscribe(Guard<rx::Unit>(
                [this](const rx::Unit&) {
                    PlaySound("ClickClip");
                    _chain->ShowWindowEnqueue("badge_click");
                },
                "click"))
            .AddTo(collector());
    _chain->isChainPromotionActive()
        .AsObservable()
        .Subscribe(Guard<bool>([this](bool active) { UpdateState(active); }, "state"))
        .AddTo(collector());
    // Applies the present value directly; the subscription below then follows the changes.
    SetActive(_redDot, _chain->isRedDotActive().Value());
    _chain->isRedDotActive()
        .AsObservable()
        .Subscribe(Guard<bool>([this](bool shown) { SetActive(_redDot, shown); }, "red dot"))
        .AddTo(collector());
}

// The old timer subscription is always dropped first, so a repeated true does not leave two of
// them writing the text, and an inactive badge has none.
void ChainPromotionBadge::UpdateState(bool active) {
    node().SetActive(active);
    _timerCollector.Dispose();
    if (!active) return;
    Core::TimerV2* timer = _chain->timer();
    if (!timer) return;
    _timerCollector = timer->leftTimeRx().AsObservable().Subscribe(Guard<Core::TimeSpan>(
        [this](const Core::TimeSpan& left) {
            // A tick can still arrive once the promotion has ended, so the active state is checked
            // again before the text is written.
            if (_timerText && _chain->isChainPromotionActive().Value()) _timerText->setText(Core::TimeConverter::ToCountdown(left));
        },
        "timer"));
}

// The chain of && stops at the first registration that returns false, so the later types are then
// not registered and the caller gets false.
bool RegisterChainPromotionComponents(platform::scene::ComponentRegistry& registry) {
    return registry.Register<ChainPromotionItemView>("ChainPromotionItemView") &&
           registry.Register<ChainPromotionCurrencyView>("ChainPromotionCurrencyView") &&
           registry.Register<ChainPromotionWindow>("ChainPromotionWindow") &&
           registry.Register<ChainPromotionBadge>("ChainPromotionBadge");
}

} // namespace Orchardy::Scripts::Promotions
