/*
 * Sells one gem pack for real money and shows its price, amount, benefit and first-purchase bonus.
 * Services and template nodes are gathered first, and each set-up then fills the labels and
 * subscribes to clicks and window closings. A click starts a purchase coroutine that pays,
 * registers the rewards, has them granted and then runs the host's success action. The bonus flag
 * set by the availability check drives both the badge on the card and the gems added to a sale.
 * Coroutines hold the card through a Ref and test it after waiting, because it may be destroyed
 * meanwhile.
 */
#include "shop/views/GemOfferCardView.h"

#include "shop/IShopService.h"
#include "shop/OutOfGemsWindowData.h"
#include "shop/purchases/IPurchaseService.h"
#include "shop/views/DiscountPriceView.h"
#include "shop/views/ShopViewTexts.h"

#include "core/extensions/TweenExtensions.h"
#include "rewards/presentation/IRewardPresentationService.h"
#include "rewards/records/RewardDataFactory.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/RewardPromise.h"
#include "core/reporting/DebugExtension.h"
#include "core/reporting/ReactiveEx.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/task/Waits.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace Orchardy::Scripts::Shop {

namespace tw = platform::tween;

// Only the node paths are read here; Awake turns them into component pointers. A missing setting
// becomes an empty path.
GemOfferCardView::GemOfferCardView(platform::scene::ComponentSettings& settings)
    : _buyButtonPath(settings.GetString("buyButton", "")),
      _priceTextPath(settings.GetString("priceText", "")),
      _discountPath(settings.GetString("discount", "")),
      _amountTextPath(settings.GetString("amountText", "")),
      _benefitTextPath(settings.GetString("benefitText", "")),
      _firstPurchaseHolderPath(settings.GetString("firstPurchaseHolder", "")),
      _firstPurchaseTextPath(settings.GetString("firstPurchaseText", "")) {}

GemOfferCardView::~GemOfferCardView() = default;

void GemOfferCardView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: the shop (it needs the tables, the window inputs and the field content); purchases (no store).
    Construct(resolver.TryResolve<IShopService>(), resolver.TryResolve<IPurchaseService>(),
              resolver.Resolve<Rewards::IRewardService>(), resolver.Resolve<Rewards::IRewardPresentationService>());
}

// The shop and the purchases may arrive null, so their uses are guarded. Without a shop no bonus
// is ever active; without purchases the price stays empty and the button is disabled.
void GemOfferCardView::Construct(std::shared_ptr<IShopService> shop, std::shared_ptr<IPurchaseService> purchases,
                                 std::shared_ptr<Rewards::IRewardService> rewards,
                                 std::shared_ptr<Rewards::IRewardPresentationService> presentation) {
    _shop = std::move(shop);
    _purchases = std::move(purchases);
    _rewards = std::move(rewards);
    _presentation = std::move(presentation);
}

void GemOfferCardView::Awake() {
    InnerView::Awake();
    using platform::scene::FindComponentAt;
    _buyButton = FindComponentAt<platform::ui::Button>(node(), _buyButtonPath);
    _priceText = FindComponentAt<platform::ui::Text>(node(), _priceTextPath);
    _discount = FindComponentAt<DiscountPriceView>(node(), _discountPath);
    _amountText = FindComponentAt<platform::ui::Text>(node(), _amountTextPath);
    _benefitText = FindComponentAt<platform::ui::Text>(node(), _benefitTextPath);
    // An empty path means the template has no holder, which switches the bonus off for this card
    // in CheckFirstPurchase.
    _firstPurchaseHolder = _firstPurchaseHolderPath.empty() ? nullptr : node().Find(_firstPurchaseHolderPath);
    _firstPurchaseText = FindComponentAt<platform::ui::Text>(node(), _firstPurchaseTextPath);
    // The group is optional: without it the wave only scales the label and skips the fading.
    if (_firstPurchaseText) _firstPurchaseGroup = _firstPurchaseText->node().GetComponent<platform::ui::CanvasGroup>();
}

void GemOfferCardView::OnDestroy() {
    // The sequence animates nodes of this card, so it is stopped before the base class tears the
    // view down.
    if (_seq) _seq.Kill();
    InnerView::OnDestroy();
}

void GemOfferCardView::Setup(const GemOfferCardViewData& data) {
    _offer = data.offer;
    // Cleared before anything else so that a reused card can't run the action of its former host.
    // Whoever wants one must assign it after this call.
    onPurchaseSucceed = nullptr;
    InnerView::Setup(data);
    // The price is empty when there is no purchase service or it has none for this sku. The card
    // then stays visible, but its button can't be pressed.
    const std::string price = _purchases ? _purchases->GetPrice(_offer.skuBase) : std::string();
    if (_priceText) _priceText->setText(price);
    if (_buyButton) _buyButton->setInteractable(!price.empty());
    if (_discount) _discount->Setup(_offer.skuBase, {_priceText});
    // This is the pack alone; bonus gems are announced by the wave label and not added to this
    // number.
    if (_amountText) _amountText->setText(std::to_string(_offer.GetReward().count()));
    if (_benefitText) {
        // A benefit below 1 hides the label, while 25 shows "25% MORE".
        _benefitText->node().SetActive(_offer.benefitPercent >= 1);
        if (_offer.benefitPercent >= 1) _benefitText->setText(fmt::format("{0}% MORE", _offer.benefitPercent));
    }
    // Only a pack that has a bonus needs the extra label and the watch on the other window. A
    // bonus of 20 gives "+20 extra".
    if (_offer.firstPurchaseBonus >= 1) {
        _firstPurchaseExtraLabel = fmt::format("+{0} extra", _offer.firstPurchaseBonus);
        // A pack bought in the out-of-gems window may have taken the bonus meanwhile.
        if (const auto& windows = windowService())
            windows->onWindowCloseRx()
                .Where([](const std::type_index& key) { return key == Core::WindowKey<OutOfGemsWindowData>(); })
                .Subscribe([this](const std::type_index&) { CheckFirstPurchase(); })
                .AddTo(collector());
    }
    // Two guards work together: the throttle drops quick repeated clicks, and the purchasing flag
    // blocks later ones while the store is still busy. The subscription goes to the collector, so
    // it must be made after the base set-up.
    if (_buyButton)
        Core::ReactiveEx::OnClickThrottleRx(_buyButton->OnClickAsObservable(), 1.0)
            .Subscribe([this](const rx::Unit&) {
                if (_isPurchasing) return;
                PlaySound("ClickClip");
                Core::DebugExtension::ForgetWithReport(PurchaseAsync(platform::scene::Ref<GemOfferCardView>(this)));
            })
            .AddTo(collector());
    // Runs on every set-up, so a holder left visible by an earlier offer is hidden when the new
    // one has no bonus available.
    CheckFirstPurchase();
}

// Refreshes the flag and the badge together. The flag is more than display: PurchaseAsync reads it
// to decide whether bonus gems are added and marked as used. A card without a holder therefore
// sells the plain pack.
void GemOfferCardView::CheckFirstPurchase() {
    if (!_firstPurchaseHolder) {
        _isFirstPurchaseActive = false;
        return;
    }
    _isFirstPurchaseActive = _shop && _shop->IsFirstPurchaseBonusAvailable(_offer);
    _firstPurchaseHolder->SetActive(_isFirstPurchaseActive);
}

// Static, with the Ref taken by value, so the coroutine frame never depends on a raw this pointer
// that could dangle after a wait.
task::Task<void> GemOfferCardView::PurchaseAsync(platform::scene::Ref<GemOfferCardView> self) {
    if (!self || !self->_purchases) co_return;
    // The pack is granted in full even when the card goes while the store is
    // busy, so everything the grant needs is taken now.
    const Data::OutOfGemsOfferData offer = self->_offer;
    const GemOfferCardViewData data = *self->_data;
    auto shop = self->_shop;
    auto purchases = self->_purchases;
    auto rewards = self->_rewards;
    auto presentation = self->_presentation;
    bool firstPurchaseActive = self->_isFirstPurchaseActive;
    self->_isPurchasing = true;
    // The destructor clears the flag on every way out, including early returns and exceptions, so
    // the card can't stay blocked. It tests the Ref because the card may be gone by then.
    struct ClearFlag {
        platform::scene::Ref<GemOfferCardView> card;
        ~ClearFlag() {
            if (card) card->_isPurchasing = false;
        }
    } clear{self};

    // Temporaries of an awaiting statement are not safe with our compiler: the request is made first.
    PurchaseAnalyticData context{data.analyticPlacement, data.windowName, data.windowSource};
    task::Task<bool> request = purchases->RealMoneyPurchase(offer.skuBase, std::move(context));
    const bool bought = co_await std::move(request);
    if (!bought) co_return;
    // The bonus may have been used up through the out-of-gems window while the store was busy, so
    // a living card's newer flag wins. For a destroyed card the value taken before the payment
    // stands.
    if (self) firstPurchaseActive = self->_isFirstPurchaseActive;
    int bonus = 0;
    // The bonus is marked as used only after a successful payment, so a cancelled purchase keeps
    // it available.
    if (firstPurchaseActive && shop) {
        bonus = offer.firstPurchaseBonus;
        shop->MarkFirstPurchaseBonusUsed(offer);
    }
    // The payment has already gone through here, so the failure is logged and also reported to the
    // purchase service under the sku.
    if (!rewards) {
        platform::Log::Error("[GemOfferCardView] no reward service: {} bought but not granted", offer.skuBase);
        purchases->ReportGrantFailed(offer.skuBase);
        co_return;
    }
    const Rewards::RewardData pack = offer.GetReward();
    // With no card left there is nothing to animate from, so pack and bonus go into one reward. A
    // pack of 100 with a bonus of 20 registers 120 here, while a living card registers 100 and 20
    // separately.
    if (!self) {
        auto promise = rewards->Register(Rewards::RewardData(pack.id(), pack.count() + bonus, pack.type()));
        if (promise->isFailed()) {
            purchases->ReportGrantFailed(offer.skuBase);
            co_return;
        }
        promise->Grant(true);
        co_return;
    }
    std::vector<std::shared_ptr<Rewards::IRewardPromise>> promises;
    auto packPromise = rewards->Register(pack);
    // A pack that can't be registered ends the grant before the bonus is registered or anything is
    // presented.
    if (packPromise->isFailed()) {
        purchases->ReportGrantFailed(offer.skuBase);
        co_return;
    }
    promises.push_back(packPromise);
    if (bonus > 0) {
        auto bonusPromise = rewards->Register(Rewards::RewardDataFactory::Gem(bonus));
        if (!bonusPromise->isFailed()) promises.push_back(bonusPromise);
    }
    const platform::Vector2 from = ShopViewTexts::WorldCentre(self->node());
    Rewards::StartPositions starts;
    // Start points are looked up by promise uid, and pack and bonus both fly from the centre of
    // this card.
    for (const auto& promise : promises) starts[promise->uid()] = from;
    std::vector<task::Task<>> completions;
    // The waits are created before anything is granted and awaited afterwards, so the success
    // action runs only once pack and bonus are both complete.
    for (const auto& promise : promises) completions.push_back(promise->WaitUntilComplete());
    // The presentation service takes over the granting when there is one; otherwise the promises
    // are granted directly without a show.
    if (presentation) presentation->PresentAndGrant(promises, starts, true, false);
    else
        for (const auto& promise : promises) promise->Grant(false);
    for (auto& completion : completions) co_await std::move(completion);
    if (!self) co_return;
    // The bonus may just have been used, so the badge is refreshed before the host's action, which
    // may close the window holding this card.
    self->CheckFirstPurchase();
    if (self->onPurchaseSucceed) self->onPurchaseSucceed();
}

task::Task<void> GemOfferCardView::PlayFirstPurchaseWaveStepAsync(float startDelay) {
    return WaveAsync(platform::scene::Ref<GemOfferCardView>(this), startDelay);
}

task::Task<void> GemOfferCardView::WaveAsync(platform::scene::Ref<GemOfferCardView> self, float startDelay) {
    // The delay is given in seconds and waited in milliseconds: 0.25 becomes 250. Zero starts at
    // once.
    if (startDelay > 0) {
        task::Task<void> delay = task::Delay(static_cast<int>(startDelay * 1000));
        co_await std::move(delay);
    }
    if (!self || !self->_firstPurchaseText) co_return;
    // One wave at a time may drive the label, so the earlier one is stopped first.
    if (self->_seq) self->_seq.Kill();
    platform::ui::Text* text = self->_firstPurchaseText;
    platform::scene::Node* label = &text->node();
    platform::ui::CanvasGroup* group = self->_firstPurchaseGroup;
    // A wave killed midway can leave the wrong text, a faded group or a shrunken label, so all
    // three are put back before the new one starts.
    text->setText(firstPurchaseLabel);
    if (group) group->alpha = 1;
    label->setLocalScale({1, 1, 1});
    const std::string extra = self->_firstPurchaseExtraLabel;
    // Builds a fresh sequence on each call, because the wave fades out twice. Scale and alpha run
    // side by side.
    auto fadeOut = [&] {
        auto seq = tw::Sequence::Create();
        seq.Append(tw::DOScale(label, 0.f, kWaveFadeSeconds).SetEase(tw::Ease::InSine));
        if (group) seq.Join(tw::DOFade(group, 0.f, kWaveFadeSeconds));
        return seq;
    };
    auto grow = [&] { return tw::DOScale(label, 1.f, kWaveFadeSeconds).SetEase(tw::Ease::OutSine); };
    // The whole wave lasts 5.5 seconds: fade 0.5, grow 0.5, hold 3.5, fade 0.5 and grow 0.5. The
    // text changes while the label is scaled to zero, so the swap isn't seen. Each callback also
    // restores the alpha, since growing only changes the scale.
    auto seq = tw::Sequence::Create();
    seq.Append(fadeOut());
    seq.AppendCallback([text, group, extra] {
        text->setText(extra);
        if (group) group->alpha = 1;
    });
    seq.Append(grow());
    seq.AppendInterval(kWaveHoldSeconds);
    seq.Append(fadeOut());
    seq.AppendCallback([text, group] {
        text->setText(firstPurchaseLabel);
        if (group) group->alpha = 1;
    });
    seq.Append(grow());
    seq.SetLink(label);
    // Kept on the card so that OnDestroy or the next wave can stop it.
    self->_seq = seq;
    // A new set-up of the card ends the wave with the card's other subscriptions.
    rx::Disposable::Create([seq]() mutable { seq.Kill(); }).AddTo(self->collector());
    try {
        task::Task<void> played = Core::TweenExtensions::AsTask(seq, self->lifetimeToken());
        co_await std::move(played);
    } catch (...) {
        // Killed by a newer wave or by the card's end: this one is over either way.
    }
}

} // namespace Orchardy::Scripts::Shop
