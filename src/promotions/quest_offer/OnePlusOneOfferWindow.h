/*
 * Drives a template-configured offer window through its whole life: view lookup, reset, opening
 * tween, purchase, claims and close. Awake resolves the configured paths and Construct stores the
 * services; both have to happen before Setup, which resets the look and subscribes, and Setup has
 * to precede OnShowed, whose opening sequence enables the buttons at its end. Clicks and offer
 * changes start static coroutine steps that share _cache: a successful purchase fills it, a
 * finished claim empties one row, and when a claim leaves it without rewards the window closes
 * itself. Views come from template paths and may be absent, so the tweens are built only from
 * those that were found.
 */
#pragma once
#include "core/time/TimeConverter.h"
#include "platform/di/Resolver.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/scene/Ref.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Task.h"
#include "platform/task/WhenAll.h"
#include "platform/tween/Ease.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "promotions/PromotionViewSupport.h"
#include "promotions/quest_offer/CachedQuestOfferRewards.h"
#include "promotions/quest_offer/QuestOfferAnimationController.h"
#include "rewards/presentation/IRewardPresentationService.h"
#include "rewards/presentation/RewardViewHolder.h"
#include "rewards/service/IRewardPromise.h"
#include "core/reporting/DebugExtension.h"
#include "core/reporting/ReactiveEx.h"
#include "ui/windows/WindowWithCloseButton.h"
#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include <string>
#include <utility>

namespace platform::particles {
class ParticleSystem;
}
namespace platform::scene {
class ComponentRegistry;
class ComponentSettings;
class Node;
} // namespace platform::scene
namespace platform::ui {
class Button;
class CanvasGroup;
class Graphic;
class RectMask2D;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Rewards {
class IRewardPresentationService;
class RewardViewHolder;
} // namespace Orchardy::Scripts::Rewards

namespace Orchardy::Scripts::Promotions {

class QuestOfferAnimationController;

namespace OnePlusOneDetail {

// Averages two diagonally opposite corners, which gives the centre of a rectangle even when it is
// rotated: corners (100, 200) and (300, 260) give (200, 230). A null node or one without a
// RectTransform yields a default Vector2, so callers can pass the result on without checking.
inline platform::Vector2 WorldCentre(platform::scene::Node* node) {
    if (!node) return {};
    auto* rect = node->GetComponent<platform::ui::RectTransform>();
    if (!rect) return {};
    platform::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// Changes only the alpha and keeps the tint. Null is accepted here and in the overloads below, so
// Setup can loop over optional views without testing each one.
inline void SetAlpha(platform::ui::Graphic* graphic, float alpha) {
    if (!graphic) return;
    platform::Color color = graphic->color();
    color.a = alpha;
    graphic->setColor(color);
}

// Sets white as well as zero alpha, so that a later DOFade to 1 shows the image untinted.
inline void SetWhiteClear(platform::ui::Graphic* graphic) {
    if (graphic) graphic->setColor(platform::Color{1, 1, 1, 0});
}

inline void SetAlpha(platform::ui::CanvasGroup* group, float alpha) {
    if (group) group->alpha = alpha;
}

// The same text as the short timer: compact, lower case.
inline std::string TimerText(Core::TimeSpan left) {
    std::string text = Core::TimeConverter::ToCountdown(left);
    // The unsigned char parameter matters: std::tolower has undefined behaviour for negative
    // values, which a plain char can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace OnePlusOneDetail

// A one-plus-one offer window: a chest opening over a paid bundle with a free
// one beside it, sold by `TService` (its `BuyCurrent` answers a `TResult`, whose
// promises `PaidPromisesOf` and `FreePromisesOf` give). A purchase turns both
// buttons into claims; closing claims whatever is left, the paid side first.
// Before a purchase the free button only shows a hint.
//
// Template settings (paths): "animation", "confetti", "paidRewards", "freeRewards" (lists),
// "paidContainer", "freeContainer", "leftImage", "rightImage", "plusImage", "oneTop1", "plusTop",
// "oneTop2", "plusHolder", "mask", "popup", "timerText", "timerGroup", "promoText", "buyButton",
// "buyButtonText", "buyButtonGroup", "buyButtonGlow", "lockImage", "freeButton", "freeButtonText",
// "freeButtonGroup", "highlightGlow", "closeButton"; numbers "flashInDuration", "flashHold",
// "flashOutDuration", "flashEndAlpha".
template <class TData, class TService, class TResult>
class OnePlusOneOfferWindow : public Core::WindowWithCloseButton<TData> {
public:
    using Base = Core::WindowWithCloseButton<TData>;
    // This and the next constant are the start and end height of the hint popup's slide in
    // ShowHintPopup; the opening mask does not use them.
    static constexpr float _MASK_START_OFFSET = 300;
    static constexpr float _MASK_END_OFFSET = 400;
    // Rest in seconds between two passes of the headline loop, counted from the moment the last
    // headline image has settled.
    static constexpr float _PLUS_LOOP_DELAY = 3.5f;
    static constexpr float _PLUS_ANGLE = 8;
    // Last padding component of the mask while the window is still closed. Setup applies it and
    // the opening sequence tweens it to 0, which uncovers the content.
    static constexpr float kMaskClosedTop = 1240;

    // `noPriceText` stands on the buy button while the store cannot price the product.
    OnePlusOneOfferWindow(platform::scene::ComponentSettings& settings, std::string noPriceText);

    using Base::Construct;
    // Has to run before Setup: without an offer service Setup returns early, with no rows, price
    // or subscriptions. The presentation service may be null, in which case ClaimRow grants the
    // rewards directly.
    void Construct(std::shared_ptr<TService> offerService,
                   std::shared_ptr<Rewards::IRewardPresentationService> rewardPresenterService);

    void Setup(const TData& data) override;
    void OnShowed() override;
    task::Task<void> CloseWindow() override;

    // The accessors below return non-owning pointers, which are null when the template has no such
    // view or before Awake has run.
    const CachedQuestOfferRewards& cache() const { return _cache; }
    bool isClosing() const { return _isClosing; }
    platform::ui::Button* buyButton() const { return _buyButton.get(); }
    platform::ui::Button* freeButton() const { return _freeButton.get(); }
    platform::ui::Button* closeButtonView() const { return this->closeButton(); }
    platform::ui::Text* buyButtonText() const { return _buyButtonText.get(); }
    platform::ui::Text* timerText() const { return _timerText.get(); }
    platform::ui::CanvasGroup* popupGroup() const { return _popupCg.get(); }
    QuestOfferAnimationController* animation() const { return _animation.get(); }
    const std::vector<platform::scene::Ref<Rewards::RewardViewHolder>>& paidHolders() const { return _paidRewards; }
    const std::vector<platform::scene::Ref<Rewards::RewardViewHolder>>& freeHolders() const { return _freeRewards; }

protected:
    void Awake() override;

private:
    void SetupRows();
    void SetPrice();
    void EnableInteraction();
    void SetButtonsInteractable(bool interactable);
    platform::tween::Sequence BuildOpenSequence();
    platform::tween::Sequence BuildHeadlineLoop();
    platform::tween::Sequence Press(platform::tween::Sequence& slot, platform::ui::Button* button, platform::tween::Ease ease);
    void ShowHintPopup();
    void CacheResult(const TResult& result);
    void PrepareClaim();
    // The steps are static and take a Ref instead of using this, because the window can be
    // destroyed while a step is suspended. Each step calls self.get() again after a co_await and
    // stops when it returns null; keep that pattern when adding another await.
    static task::Task<void> BuyStep(platform::scene::Ref<OnePlusOneOfferWindow> self);
    static task::Task<void> FreeStep(platform::scene::Ref<OnePlusOneOfferWindow> self);
    static task::Task<void> ClaimRow(platform::scene::Ref<OnePlusOneOfferWindow> self, bool paid);
    static task::Task<void> OfferChangeStep(platform::scene::Ref<OnePlusOneOfferWindow> self);
    static task::Task<void> CloseStep(platform::scene::Ref<OnePlusOneOfferWindow> self);
    task::Task<void> BaseClose();

    // Read from the settings in the constructor and resolved once in Awake. A setting the template
    // leaves out gives an empty path.
    std::string _animationPath, _confettiPath, _paidContainerPath, _freeContainerPath, _leftImagePath, _rightImagePath,
        _plusImagePath, _oneTop1Path, _plusTopPath, _oneTop2Path, _plusHolderPath, _maskPath, _popupPath, _timerTextPath,
        _timerGroupPath, _promoTextPath, _buyButtonPath, _buyButtonTextPath, _buyButtonGroupPath, _buyButtonGlowPath,
        _lockImagePath, _freeButtonPath, _freeButtonTextPath, _freeButtonGroupPath, _highlightGlowPath;
    // Order matters here: entry i becomes reward holder i, and CacheResult pairs promise i with
    // that holder.
    std::vector<std::string> _paidRewardPaths, _freeRewardPaths;

    // Resolved in Awake. A Ref can be empty, because the template may omit the view or the object
    // may be gone, which is why the code tests these before use.
    platform::scene::Ref<QuestOfferAnimationController> _animation;
    platform::scene::Ref<platform::particles::ParticleSystem> _confetti;
    std::vector<platform::scene::Ref<Rewards::RewardViewHolder>> _paidRewards, _freeRewards;
    platform::scene::Ref<platform::ui::CanvasGroup> _paidContainerCg, _freeContainerCg, _popupCg, _timerCg, _buyButtonCg,
        _freeButtonCg;
    platform::scene::Ref<platform::ui::Graphic> _leftImage, _rightImage, _plusImage, _oneTop1, _plusTop, _oneTop2,
        _buyButtonGlow, _lockImage, _highlightGlow, _promoText;
    platform::scene::Ref<platform::ui::RectMask2D> _mask;
    platform::scene::Ref<platform::ui::Text> _timerText, _buyButtonText, _freeButtonText;
    platform::scene::Ref<platform::ui::Button> _buyButton, _freeButton;
    // Non-owning pointer to a node below the window's root, null when no path is configured.
    platform::scene::Node* _plusHolder = nullptr;

    // Unlike the flash values further down, these timings and eases are fixed in code and cannot
    // be set from the template.
    float _openDuration = 0.3f;
    float _contentFadeInDuration = 1.0f;
    float _animationDelay = 0.2f;
    platform::tween::Ease _animationEase = platform::tween::Ease::OutCubic;
    float _popupFade = 0.5f;
    float _popupFadeOutDelay = 2.0f;
    platform::tween::Ease _popupEase = platform::tween::Ease::Linear;
    // Pop and settle form one pair used by the headline loop, the free button's highlight and the
    // button presses: a quick change of scale over 0.15 s, then 0.33 s back to 1. Changing either
    // shifts the timing of all three.
    float _popDuration = 0.15f;
    platform::tween::Ease _popEase = platform::tween::Ease::OutQuart;
    float _settleDuration = 0.33f;
    platform::tween::Ease _settleEase = platform::tween::Ease::OutBack;
    float _overShoot = 2.0f;
    float _endScale = 1.15f;
    // The three flash durations and the end alpha are overwritten by the constructor from settings
    // whose fallbacks repeat these numbers, so a new default has to be changed in both places.
    float _flashInDuration = 0.12f;
    platform::tween::Ease _flashInEase = platform::tween::Ease::OutQuad;
    float _flashHold = 0.1f;
    float _flashOutDuration = 0.35f;
    platform::tween::Ease _flashOutEase = platform::tween::Ease::InQuad;
    float _flashEndAlpha = 0.9f;

    std::shared_ptr<TService> _offerService;
    std::shared_ptr<Rewards::IRewardPresentationService> _rewardPresenterService;
    // Rewards bought but not yet fully claimed, plus the claimed flags. Its content decides
    // whether a button press buys, shows the hint or claims.
    CachedQuestOfferRewards _cache;
    // Where the window was opened from. Setup copies it from the data and BuyStep passes it to the
    // purchase.
    std::string _openSource = "unknown";
    // Empty means the store has given no price; the buy button then stays disabled unless there
    // are rewards to claim.
    std::string _price;
    std::string _noPriceText;
    // Set once by CloseStep and cleared only by Setup, so repeated close requests between two
    // set-ups do nothing.
    bool _isClosing = false;
    // Handles are kept so a running sequence can be killed before a new one drives the same views.
    // The headline loop repeats without end and is killed in CloseStep.
    platform::tween::Sequence _popupSeq, _freePressSeq, _buyPressSeq, _rewardsFadeSeq, _headlineLoop;
    // Holds the timer, offer and click subscriptions of the current set-up. It is cleared at the
    // start of Setup and again just before the base close.
    rx::CompositeDisposable _setupSubscriptions;
};

// Only reads settings. The scene is not touched here; the node lookups wait for Awake.
template <class TData, class TService, class TResult>
OnePlusOneOfferWindow<TData, TService, TResult>::OnePlusOneOfferWindow(platform::scene::ComponentSettings& settings, std::string noPriceText)
    : Base(settings),
      _animationPath(settings.GetString("animation", "")),
      _confettiPath(settings.GetString("confetti", "")),
      _paidContainerPath(settings.GetString("paidContainer", "")),
      _freeContainerPath(settings.GetString("freeContainer", "")),
      _leftImagePath(settings.GetString("leftImage", "")),
      _rightImagePath(settings.GetString("rightImage", "")),
      _plusImagePath(settings.GetString("plusImage", "")),
      _oneTop1Path(settings.GetString("oneTop1", "")),
      _plusTopPath(settings.GetString("plusTop", "")),
      _oneTop2Path(settings.GetString("oneTop2", "")),
      _plusHolderPath(settings.GetString("plusHolder", "")),
      _maskPath(settings.GetString("mask", "")),
      _popupPath(settings.GetString("popup", "")),
      _timerTextPath(settings.GetString("timerText", "")),
      _timerGroupPath(settings.GetString("timerGroup", "")),
      _promoTextPath(settings.GetString("promoText", "")),
      _buyButtonPath(settings.GetString("buyButton", "")),
      _buyButtonTextPath(settings.GetString("buyButtonText", "")),
      _buyButtonGroupPath(settings.GetString("buyButtonGroup", "")),
      _buyButtonGlowPath(settings.GetString("buyButtonGlow", "")),
      _lockImagePath(settings.GetString("lockImage", "")),
      _freeButtonPath(settings.GetString("freeButton", "")),
      _freeButtonTextPath(settings.GetString("freeButtonText", "")),
      _freeButtonGroupPath(settings.GetString("freeButtonGroup", "")),
      _highlightGlowPath(settings.GetString("highlightGlow", "")),
      _paidRewardPaths(ViewSupport::Paths(settings, "paidRewards")),
      _freeRewardPaths(ViewSupport::Paths(settings, "freeRewards")),
      _flashInDuration(settings.GetFloat("flashInDuration", 0.12f)),
      _flashHold(settings.GetFloat("flashHold", 0.1f)),
      _flashOutDuration(settings.GetFloat("flashOutDuration", 0.35f)),
      _flashEndAlpha(settings.GetFloat("flashEndAlpha", 0.9f)),
      _noPriceText(std::move(noPriceText)) {}

// Turns the stored paths into component references, once per window. Setup may run again later on
// the same references, so it resets view state rather than looking anything up.
template <class TData, class TService, class TResult>
void OnePlusOneOfferWindow<TData, TService, TResult>::Awake() {
    Base::Awake();
    platform::scene::Node& root = this->node();
    _animation = platform::scene::FindComponentAt<QuestOfferAnimationController>(root, _animationPath);
    _confetti = platform::scene::FindComponentAt<platform::particles::ParticleSystem>(root, _confettiPath);
    _paidRewards = ViewSupport::Holders(root, _paidRewardPaths);
    _freeRewards = ViewSupport::Holders(root, _freeRewardPaths);
    _paidContainerCg = platform::scene::FindComponentAt<platform::ui::CanvasGroup>(root, _paidContainerPath);
    _freeContainerCg = platform::scene::FindComponentAt<platform::ui::CanvasGroup>(root, _freeContainerPath);
    _popupCg = platform::scene::FindComponentAt<platform::ui::CanvasGroup>(root, _popupPath);
    _timerCg = platform::scene::FindComponentAt<platform::ui::CanvasGroup>(root, _timerGroupPath);
    _buyButtonCg = platform::scene::FindComponentAt<platform::ui::CanvasGroup>(root, _buyButtonGroupPath);
    _freeButtonCg = platform::scene::FindComponentAt<platform::ui::CanvasGroup>(root, _freeButtonGroupPath);
    _leftImage = platform::scene::FindComponentAt<platform::ui::Graphic>(root, _leftImagePath);
    _rightImage = platform::scene::FindComponentAt<platform::ui::Graphic>(root, _rightImagePath);
    _plusImage = platform::scene::FindComponentAt<platform::ui::Graphic>(root, _plusImagePath);
    _oneTop1 = platform::scene::FindComponentAt<platform::ui::Graphic>(root, _oneTop1Path);
    _plusTop = platform::scene::FindComponentAt<platform::ui::Graphic>(root, _plusTopPath);
    _oneTop2 = platform::scene::FindComponentAt<platform::ui::Graphic>(root, _oneTop2Path);
    _buyButtonGlow = platform::scene::FindComponentAt<platform::ui::Graphic>(root, _buyButtonGlowPath);
    _lockImage = platform::scene::FindComponentAt<platform::ui::Graphic>(root, _lockImagePath);
    _highlightGlow = platform::scene::FindComponentAt<platform::ui::Graphic>(root, _highlightGlowPath);
    _promoText = platform::scene::FindComponentAt<platform::ui::Graphic>(root, _promoTextPath);
    _mask = platform::scene::FindComponentAt<platform::ui::RectMask2D>(root, _maskPath);
    _timerText = platform::scene::FindComponentAt<platform::ui::Text>(root, _timerTextPath);
    _buyButtonText = platform::scene::FindComponentAt<platform::ui::Text>(root, _buyButtonTextPath);
    _freeButtonText = platform::scene::FindComponentAt<platform::ui::Text>(root, _freeButtonTextPath);
    _buyButton = platform::scene::FindComponentAt<platform::ui::Button>(root, _buyButtonPath);
    _freeButton = platform::scene::FindComponentAt<platform::ui::Button>(root, _freeButtonPath);
    // The empty path is tested explicitly, so an unconfigured holder gives null instead of
    // starting a search with an empty path.
    _plusHolder = _plusHolderPath.empty() ? nullptr : root.Find(_plusHolderPath);
}

template <class TData, class TService, class TResult>
void OnePlusOneOfferWindow<TData, TService, TResult>::Construct(std::shared_ptr<TService> offerService,
                                 std::shared_ptr<Rewards::IRewardPresentationService> rewardPresenterService) {
    _offerService = std::move(offerService);
    _rewardPresenterService = std::move(rewardPresenterService);
}

// --- set-up ---

template <class TData, class TService, class TResult>
void OnePlusOneOfferWindow<TData, TService, TResult>::Setup(const TData& data) {
    Base::Setup(data);
    _openSource = data.openSource;
    // Dropping the old subscriptions first keeps a second Setup from handling each click or offer
    // change twice.
    _setupSubscriptions.Clear();
    _isClosing = false;
    // A window shown again starts from the offer's look, not the last claim's.
    _cache.Reset();
    // Undoes the previous run: ClaimRow deactivates a container once its row is granted, and
    // BuyStep deactivates the timer after a successful purchase.
    for (platform::ui::CanvasGroup* group : {_paidContainerCg.get(), _freeContainerCg.get(), _timerCg.get()})
        if (group) group->node().SetActive(true);
    // CloseStep deactivates both buttons when it still has rewards to claim, so they have to be
    // switched on again here.
    for (platform::ui::Button* button : {_buyButton.get(), _freeButton.get()})
        if (button) button->node().SetActive(true);
    // A claim fades the pressed button's group to 0; without this reset the button would be active
    // but invisible at the next opening.
    OnePlusOneDetail::SetAlpha(_buyButtonCg.get(), 1);
    OnePlusOneDetail::SetAlpha(_freeButtonCg.get(), 1);
    OnePlusOneDetail::SetAlpha(_buyButtonGlow.get(), 0);
    OnePlusOneDetail::SetAlpha(_highlightGlow.get(), 0);
    // PrepareClaim leaves the lock transparent and at scale 0.8, so both alpha and scale are
    // restored.
    if (_lockImage) {
        OnePlusOneDetail::SetAlpha(_lockImage.get(), 1);
        _lockImage->node().setLocalScale(platform::Vector3::One());
    }
    if (_freeButtonText) _freeButtonText->setText("Free");
    if (_animation) _animation->Setup();
    if (_mask) _mask->setPadding(platform::Vector4{0, 0, 0, kMaskClosedTop});
    // The close button's graphic starts transparent and is among the last things the opening
    // sequence fades in.
    if (platform::ui::Button* close = this->closeButton())
        if (auto* graphic = close->node().GetComponent<platform::ui::Graphic>()) OnePlusOneDetail::SetWhiteClear(graphic);
    for (platform::ui::Graphic* image : {_leftImage.get(), _rightImage.get(), _plusImage.get(), _oneTop1.get(),
                                         _plusTop.get(), _oneTop2.get()})
        OnePlusOneDetail::SetWhiteClear(image);
    OnePlusOneDetail::SetAlpha(_promoText.get(), 0);
    for (platform::ui::CanvasGroup* group : {_timerCg.get(), _paidContainerCg.get(), _freeContainerCg.get()}) OnePlusOneDetail::SetAlpha(group, 0);
    // Without a service the set-up ends with the views reset; what follows needs the offer's
    // configuration, timer and price.
    if (!_offerService) return;
    SetupRows();
    // This handler may capture this directly, since it runs no coroutine and its subscription is a
    // member of the window.
    _offerService->timer()
        .leftTimeRx()
        .AsObservable()
        .Subscribe([this](const Core::TimeSpan& left) {
            if (_timerText) _timerText->setText(OnePlusOneDetail::TimerText(left));
        })
        .AddTo(_setupSubscriptions);
    // The handlers below start coroutines that can outlive the window, so they carry a Ref and not
    // a raw pointer.
    platform::scene::Ref<OnePlusOneOfferWindow> self(this);
    _offerService->forceRefreshRx()
        .Subscribe([self](const rx::Unit&) { Core::DebugExtension::ForgetWithReport(OfferChangeStep(self)); })
        .AddTo(_setupSubscriptions);
    // Skip(1) discards the first value delivered, so that only later changes of the active flag
    // start OfferChangeStep. Without it the state at subscription could trigger a refresh or a
    // close while the window is still being set up.
    _offerService->isActiveRx()
        .AsObservable()
        .Skip(1)
        .Subscribe([self](bool) { Core::DebugExtension::ForgetWithReport(OfferChangeStep(self)); })
        .AddTo(_setupSubscriptions);
    // The throttle drops rapid repeated clicks before they reach BuyStep, which would otherwise
    // start a step for each of them.
    if (_buyButton)
        Core::ReactiveEx::OnClickThrottleRx(_buyButton->OnClickAsObservable(), 0.2)
            .Subscribe([self](const rx::Unit&) { Core::DebugExtension::ForgetWithReport(BuyStep(self)); })
            .AddTo(_setupSubscriptions);
    if (_freeButton)
        Core::ReactiveEx::OnClickThrottleRx(_freeButton->OnClickAsObservable(), 0.2)
            .Subscribe([self](const rx::Unit&) { Core::DebugExtension::ForgetWithReport(FreeStep(self)); })
            .AddTo(_setupSubscriptions);
    SetPrice();
    OnePlusOneDetail::SetAlpha(_popupCg.get(), 0);
    // Must come after SetPrice, which enables the buy button when a price exists. The buttons stay
    // locked until EnableInteraction runs at the end of the opening sequence.
    SetButtonsInteractable(false);
}

// Reads the configuration afresh on each call, so the same method fills the rows in Setup and
// swaps them in the middle of OfferChangeStep's fade.
template <class TData, class TService, class TResult>
void OnePlusOneOfferWindow<TData, TService, TResult>::SetupRows() {
    const auto config = _offerService->currentConfig();
    ViewSupport::SetupRewards(_paidRewards, config.paidRewards);
    ViewSupport::SetupRewards(_freeRewards, config.freeRewards);
}

// Shows the store's price and enables the buy button, or shows _noPriceText and disables it when
// the price is empty. It also overwrites the button's label, so it must not run while the button
// reads "Claim"; OfferChangeStep returns early when rewards are cached.
template <class TData, class TService, class TResult>
void OnePlusOneOfferWindow<TData, TService, TResult>::SetPrice() {
    _price = _offerService ? _offerService->GetCurrentPrice() : "";
    if (_buyButtonText) _buyButtonText->setText(_price.empty() ? _noPriceText : _price);
    if (_buyButton) _buyButton->setInteractable(!_price.empty());
}

template <class TData, class TService, class TResult>
void OnePlusOneOfferWindow<TData, TService, TResult>::SetButtonsInteractable(bool interactable) {
    for (platform::ui::Button* button : {_buyButton.get(), _freeButton.get(), this->closeButton()})
        if (button) button->setInteractable(interactable);
}

// Unlike SetButtonsInteractable(true), this keeps the buy button disabled when there is neither a
// price nor a reward to claim.
template <class TData, class TService, class TResult>
void OnePlusOneOfferWindow<TData, TService, TResult>::EnableInteraction() {
    if (_buyButton) _buyButton->setInteractable(_cache.hasAnyRewards() || !_price.empty());
    if (_freeButton) _freeButton->setInteractable(true);
    if (platform::ui::Button* close = this->closeButton()) close->setInteractable(true);
}

// --- opening ---

template <class TData, class TService, class TResult>
void OnePlusOneOfferWindow<TData, TService, TResult>::OnShowed() {
    Base::OnShowed();
    if (!_animation) {
        // Without the skeleton the content is shown at once.
        BuildOpenSequence().Complete();
        return;
    }
    // The animation controller receives the finished sequence and plays the opening with it. The
    // token is cancelled with the window's destruction, so the opening does not have to run to its
    // end.
    Core::DebugExtension::ForgetWithReport(_animation->PlayOpen(BuildOpenSequence(), this->destroyCancellationToken()));
}

// Append starts a step after everything so far, while Join runs alongside the step before it. With
// all views present and default timings, the mask opens from 0.2 to 0.5 s, the headline fades in
// until 0.75 s, the paid side until 1.05 s and the free side until 1.35 s. After a short gap the
// free button pops from 1.575 s, confetti starts at about 2.2 s, and the buttons unlock at about
// 3.2 s.
template <class TData, class TService, class TResult>
platform::tween::Sequence OnePlusOneOfferWindow<TData, TService, TResult>::BuildOpenSequence() {
    platform::tween::Sequence seq = platform::tween::Sequence::Create();
    // The callbacks below capture this, so the sequence is linked to the window's node and must
    // not outlive it.
    seq.SetLink(&this->node());
    seq.AppendInterval(_animationDelay);
    if (_mask) seq.Append(platform::tween::DOPadding(_mask.get(), platform::Vector4{0, 0, 0, 0}, _openDuration).SetEase(_animationEase));
    // The first image present is appended and the others join it, so the headline still fades in
    // as one step when some of its images are missing.
    bool first = true;
    for (platform::ui::Graphic* image : {_oneTop1.get(), _plusTop.get(), _oneTop2.get()}) {
        if (!image) continue;
        if (first) seq.Append(platform::tween::DOFade(image, 1, 0.25f));
        else seq.Join(platform::tween::DOFade(image, 1, 0.25f));
        first = false;
    }
    // The loop is built only when the headline has faded in, so that its scaling does not run on
    // invisible images.
    seq.AppendCallback([this] { _headlineLoop = BuildHeadlineLoop(); });
    if (_paidContainerCg) seq.Append(platform::tween::DOFade(_paidContainerCg.get(), 1, 0.3f));
    if (_leftImage) seq.Join(platform::tween::DOFade(_leftImage.get(), 1, 0.3f));
    if (_freeContainerCg) seq.Append(platform::tween::DOFade(_freeContainerCg.get(), 1, 0.3f));
    if (_rightImage) seq.Join(platform::tween::DOFade(_rightImage.get(), 1, 0.3f));
    if (_plusImage) seq.Join(platform::tween::DOFade(_plusImage.get(), 1, 0.3f));
    seq.AppendInterval(0.225f);
    if (_freeButton) {
        platform::scene::Node* button = &_freeButton->node();
        platform::tween::Sequence pop = platform::tween::Sequence::Create();
        pop.Append(platform::tween::DOScale(button, _endScale, _popDuration).SetEase(_popEase));
        if (_highlightGlow) {
            platform::tween::Sequence flash = platform::tween::Sequence::Create();
            flash.Append(platform::tween::DOFade(_highlightGlow.get(), _flashEndAlpha, _flashInDuration).SetEase(_flashInEase));
            flash.AppendInterval(_flashHold);
            flash.Append(platform::tween::DOFade(_highlightGlow.get(), 0, _flashOutDuration).SetEase(_flashOutEase));
            // The flash starts 0.1 s before the pop peaks: with a pop of 0.15 s that is at 0.05 s.
            // The max keeps the position from going negative if the pop is made shorter than 0.1
            // s.
            pop.Insert(std::max(0.0f, _popDuration - 0.1f), flash);
        }
        pop.Insert(_popDuration, platform::tween::DOScale(button, 1, _settleDuration).SetEase(_settleEase, _overShoot));
        seq.Append(pop);
    }
    seq.AppendCallback([this] {
        if (_confetti) _confetti->Play();
    });
    // The same append-then-join rule for the closing fades: whichever of the close button, promo
    // text and timer comes first opens the step, and the rest run with it.
    bool fadeFirst = true;
    auto fadeIn = [&](platform::tween::Tween tween) {
        if (fadeFirst) seq.Append(tween);
        else seq.Join(tween);
        fadeFirst = false;
    };
    if (platform::ui::Button* close = this->closeButton())
        if (auto* graphic = close->node().GetComponent<platform::ui::Graphic>()) fadeIn(platform::tween::DOFade(graphic, 1, _contentFadeInDuration));
    if (_promoText) fadeIn(platform::tween::DOFade(_promoText.get(), 1, _contentFadeInDuration));
    if (_timerCg) fadeIn(platform::tween::DOFade(_timerCg.get(), 1, _contentFadeInDuration));
    // Comes last so that nothing can be pressed while parts of the window are still fading in.
    seq.AppendCallback([this] { EnableInteraction(); });
    return seq;
}

template <class TData, class TService, class TResult>
platform::tween::Sequence OnePlusOneOfferWindow<TData, TService, TResult>::BuildHeadlineLoop() {
    const float p = _popDuration, s = _settleDuration, e = _endScale;
    platform::tween::Sequence loop = platform::tween::Sequence::Create();
    loop.SetLink(&this->node());
    auto pop = [&](platform::ui::Graphic* image, float at, float scale) {
        if (!image) return;
        loop.Insert(at, platform::tween::DOScale(&image->node(), scale, p).SetEase(_popEase));
        loop.Insert(at + p, platform::tween::DOScale(&image->node(), 1, s).SetEase(_settleEase));
    };
    pop(_oneTop1.get(), 0, e);
    pop(_plusTop.get(), 1.2f * p, 1.25f);
    pop(_oneTop2.get(), 2.4f * p, e);
    if (_plusHolder) {
        // Starts 0.2 s before the last image has settled, at 0.51 + 0.33 - 0.2 = 0.64 s with the
        // defaults, so the movements overlap. The max protects against a negative position with
        // shorter timings.
        const float at = std::max(0.0f, 3.4f * p + s - 0.2f);
        loop.Insert(at, platform::tween::DOScale(_plusHolder, e, p).SetEase(_popEase));
        loop.Insert(at, platform::tween::DOLocalRotate(_plusHolder, _PLUS_ANGLE, p).SetEase(_popEase));
        loop.Insert(at + p, platform::tween::DOScale(_plusHolder, 1, s).SetEase(_settleEase));
        loop.Insert(at + p, platform::tween::DOLocalRotate(_plusHolder, 0, s).SetEase(_settleEase, _overShoot));
    }
    // The callback does nothing itself; its position stretches one pass to 0.84 + 3.5 = 4.34 s.
    // Without it the loop would restart as soon as the last tween ended.
    loop.InsertCallback(3.4f * p + s + _PLUS_LOOP_DELAY, [] {});
    loop.SetLoops(-1);
    return loop;
}

// --- buttons ---

template <class TData, class TService, class TResult>
platform::tween::Sequence OnePlusOneOfferWindow<TData, TService, TResult>::Press(platform::tween::Sequence& slot, platform::ui::Button* button, platform::tween::Ease ease) {
    // Ends the previous press first, otherwise two sequences would scale the same button at once.
    // Each button has its own slot, so pressing one does not cut the other short.
    if (slot) slot.Kill();
    slot = platform::tween::Sequence::Create();
    // With no button the slot still holds a new, empty sequence, so the caller gets a valid
    // result.
    if (!button) return slot;
    slot.SetLink(&this->node());
    slot.Append(platform::tween::DOScale(&button->node(), 0.9f, _popDuration).SetEase(ease));
    slot.Append(platform::tween::DOScale(&button->node(), 1, _settleDuration).SetEase(_settleEase, _overShoot));
    return slot;
}

// Serves one button in two roles, chosen by the cache: with paid rewards waiting it claims them,
// otherwise it starts a purchase. A row already claimed makes the step return at once, even while
// its rewards are still being presented.
template <class TData, class TService, class TResult>
task::Task<void> OnePlusOneOfferWindow<TData, TService, TResult>::BuyStep(platform::scene::Ref<OnePlusOneOfferWindow> self) {
    OnePlusOneOfferWindow* window = self.get();
    if (!window || window->_cache.isPaidClaimed || !window->_offerService) co_return;
    window->Press(window->_buyPressSeq, window->_buyButton.get(), window->_popupEase);
    window->PlaySound("ClickClip");
    if (window->_cache.hasPaidRewards()) {
        if (window->_buyButton) window->_buyButton->setInteractable(false);
        // The delay equals the press-down time, so with the defaults the button shrinks until 0.15
        // s and then fades until 0.3 s.
        if (window->_buyButtonCg) platform::tween::DOFade(window->_buyButtonCg.get(), 0, window->_popDuration).SetDelay(window->_popDuration).SetLink(&window->node());
        co_await ClaimRow(self, true);
        window = self.get();
        // The free row may still be waiting, in which case the window stays open for it. If both
        // claims overlap, the one that finishes last finds the cache without rewards and closes
        // the window.
        if (window && !window->_cache.hasAnyRewards()) Core::DebugExtension::ForgetWithReport(window->CloseWindow());
        co_return;
    }
    // The local shared pointer keeps the service alive during the purchase even if the window is
    // destroyed meanwhile.
    auto service = window->_offerService;
    task::Task<TResult> purchase = service->BuyCurrent(window->_openSource);
    const TResult result = co_await purchase;
    window = self.get();
    // An unsuccessful purchase changes nothing in the window, so the buy button keeps its price
    // and can be pressed again.
    if (!window || !result.isSuccess) co_return;
    window->CacheResult(result);
    // From here the player leaves by claiming, since the last claim closes the window. A
    // CloseWindow call from elsewhere still claims what is left.
    if (platform::ui::Button* close = window->closeButton()) close->setInteractable(false);
    if (window->_timerCg) window->_timerCg->node().SetActive(false);
    window->PrepareClaim();
}

// Switches the look from buying to claiming without touching the cache, so CacheResult has to run
// first for the next press to count as a claim.
template <class TData, class TService, class TResult>
void OnePlusOneOfferWindow<TData, TService, TResult>::PrepareClaim() {
    if (_buyButtonText) _buyButtonText->setText("Claim");
    if (_freeButtonText) _freeButtonText->setText("Claim");
    if (_buyButton) _buyButton->setInteractable(true);
    if (_buyButtonGlow) platform::tween::DOFade(_buyButtonGlow.get(), 0.55f, 0.33f).SetLink(&this->node());
    if (_lockImage) {
        platform::scene::Node* lock = &_lockImage->node();
        platform::tween::Sequence away = platform::tween::Sequence::Create();
        away.SetLink(&this->node());
        away.Append(platform::tween::DOScale(lock, 1.05f, 0.2f).SetEase(platform::tween::Ease::OutSine));
        // The lock first swells to 1.05 for 0.2 s, then shrinks and fades together for 0.3 s. It
        // stays active but invisible afterwards.
        away.Append(platform::tween::DOScale(lock, 0.8f, 0.3f).SetEase(platform::tween::Ease::InSine));
        away.Join(platform::tween::DOFade(_lockImage.get(), 0, 0.3f).SetEase(platform::tween::Ease::InSine));
    }
}

// Mirrors BuyStep for the free side, but never starts a purchase: without cached free rewards a
// press leads only to the hint.
template <class TData, class TService, class TResult>
task::Task<void> OnePlusOneOfferWindow<TData, TService, TResult>::FreeStep(platform::scene::Ref<OnePlusOneOfferWindow> self) {
    OnePlusOneOfferWindow* window = self.get();
    if (!window || window->_cache.isFreeClaimed) co_return;
    window->Press(window->_freePressSeq, window->_freeButton.get(), window->_popEase);
    window->PlaySound("ClickClip");
    if (!window->_cache.hasFreeRewards()) {
        // Before a purchase the free row only explains itself.
        window->ShowHintPopup();
        co_return;
    }
    // Disabled before the wait so the button gives no further feedback; the claimed flag set in
    // ClaimRow is what blocks a second claim.
    if (window->_freeButton) window->_freeButton->setInteractable(false);
    if (window->_freeButtonCg) platform::tween::DOFade(window->_freeButtonCg.get(), 0, window->_popDuration).SetDelay(window->_popDuration).SetLink(&window->node());
    co_await ClaimRow(self, false);
    window = self.get();
    if (window && !window->_cache.hasAnyRewards()) Core::DebugExtension::ForgetWithReport(window->CloseWindow());
}

// Rises and fades in over 0.5 s, holds for 2 s and fades out in 0.25 s, 2.75 s in all. Another
// press kills the running sequence and resets position and alpha, so the hint starts over instead
// of continuing from halfway.
template <class TData, class TService, class TResult>
void OnePlusOneOfferWindow<TData, TService, TResult>::ShowHintPopup() {
    if (_popupSeq) _popupSeq.Kill();
    if (!_popupCg) return;
    platform::scene::Node* popup = &_popupCg->node();
    auto* rect = popup->GetComponent<platform::ui::RectTransform>();
    if (rect) rect->setAnchoredPosition({0, _MASK_START_OFFSET});
    _popupCg->alpha = 0;
    _popupSeq = platform::tween::Sequence::Create();
    _popupSeq.SetLink(&this->node());
    if (rect) _popupSeq.Append(platform::tween::DOAnchorPosY(rect, _MASK_END_OFFSET, _popupFade).SetEase(_popupEase));
    _popupSeq.Join(platform::tween::DOFade(_popupCg.get(), 1, _popupFade));
    _popupSeq.AppendInterval(_popupFadeOutDelay);
    _popupSeq.Append(platform::tween::DOFade(_popupCg.get(), 0, 0.25f));
}

// Stores the promises of a successful purchase with the screen position each reward should start
// from. Positions are taken now, while the rows are still shown, because ClaimRow later hides
// them.
template <class TData, class TService, class TResult>
void OnePlusOneOfferWindow<TData, TService, TResult>::CacheResult(const TResult& result) {
    _cache.Reset();
    platform::scene::Node* buy = _buyButton ? &_buyButton->node() : nullptr;
    auto holderNode = [buy](const std::vector<platform::scene::Ref<Rewards::RewardViewHolder>>& holders, size_t i) {
        // When there are more promises than holders, or a holder is missing, the reward starts
        // from the buy button. Without that button the node is null and WorldCentre falls back to
        // its default position.
        if (i < holders.size())
            if (Rewards::RewardViewHolder* holder = holders[i].get()) return &holder->node();
        return buy;
    };
    // PaidPromisesOf and FreePromisesOf are unqualified calls on a template-dependent type, so
    // they have to be declared before this template or be found in the namespace of TResult.
    for (size_t i = 0; i < PaidPromisesOf(result).size(); ++i) {
        const auto& promise = PaidPromisesOf(result)[i];
        // A null promise is skipped but the index still advances, which keeps the pairing intact:
        // in the list A, null, C the reward C takes its position from holder 2, not holder 1.
        if (!promise) continue;
        _cache.paidRewards.push_back(promise);
        _cache.paidSources[promise->uid()] = OnePlusOneDetail::WorldCentre(holderNode(_paidRewards, i));
    }
    for (size_t i = 0; i < FreePromisesOf(result).size(); ++i) {
        const auto& promise = FreePromisesOf(result)[i];
        if (!promise) continue;
        _cache.freeRewards.push_back(promise);
        _cache.freeSources[promise->uid()] = OnePlusOneDetail::WorldCentre(holderNode(_freeRewards, i));
    }
}

// Grants one row and finishes when its promises have completed. Only then is the row removed from
// the cache, so the callers can ask the cache whether the other row is still open.
template <class TData, class TService, class TResult>
task::Task<void> OnePlusOneOfferWindow<TData, TService, TResult>::ClaimRow(platform::scene::Ref<OnePlusOneOfferWindow> self, bool paid) {
    OnePlusOneOfferWindow* window = self.get();
    if (!window) co_return;
    CachedQuestOfferRewards& cache = window->_cache;
    (paid ? cache.isPaidClaimed : cache.isFreeClaimed) = true;
    // Copies, not references: the wait below can last long, and the window with its cache may be
    // gone or reset before it ends.
    const std::vector<std::shared_ptr<Rewards::IRewardPromise>> promises = paid ? cache.paidRewards : cache.freeRewards;
    const Rewards::StartPositions sources = paid ? cache.paidSources : cache.freeSources;
    std::vector<task::Task<void>> completions;
    // The waits are collected before anything is granted, because granting may already complete
    // some of the promises.
    for (const auto& promise : promises) completions.push_back(promise->WaitUntilComplete());
    if (window->_rewardPresenterService) {
        window->_rewardPresenterService->PresentAndGrant(promises, sources, true, false);
    } else {
        // Without a presentation service the rewards are granted straight away. Grant is called on
        // the concrete RewardPromise, hence the cast; promises of another type are passed over
        // here.
        for (const auto& promise : promises)
            if (auto granted = std::dynamic_pointer_cast<Rewards::RewardPromise>(promise)) granted->Grant(false);
    }
    platform::ui::CanvasGroup* row = paid ? window->_paidContainerCg.get() : window->_freeContainerCg.get();
    if (row) row->node().SetActive(false);
    try {
        // A cancelled wait counts as finished, so the row is still cleared below and the caller
        // can go on to close. Other exceptions leave the coroutine and skip that clean-up.
        co_await task::WhenAll(std::move(completions));
    } catch (const task::OperationCanceledException&) {
    }
    window = self.get();
    if (!window) co_return;
    if (paid) {
        window->_cache.paidRewards.clear();
        window->_cache.paidSources.clear();
    } else {
        window->_cache.freeRewards.clear();
        window->_cache.freeSources.clear();
    }
}

// --- offer changes and closing ---

template <class TData, class TService, class TResult>
task::Task<void> OnePlusOneOfferWindow<TData, TService, TResult>::OfferChangeStep(platform::scene::Ref<OnePlusOneOfferWindow> self) {
    // Does nothing while bought rewards are cached: they belong to the player whatever happens to
    // the offer, and a refresh would replace the claim labels and reset the cache.
    OnePlusOneOfferWindow* window = self.get();
    if (!window || window->_cache.hasAnyRewards() || !window->_offerService) co_return;
    auto service = window->_offerService;
    // An offer can change in the middle of a purchase, so the outcome is awaited first. On success
    // BuyStep takes over with the claim; on failure the change is handled as usual.
    if (service->isBuying()) {
        task::Task<TResult> running = service->WaitForBuyResult();
        const TResult result = co_await running;
        if (result.isSuccess) co_return;
        window = self.get();
        if (!window) co_return;
    }
    // The flag is read after the wait, not before, so the decision rests on the offer's present
    // state.
    if (!service->isActiveRx().Value()) {
        Core::DebugExtension::ForgetWithReport(window->CloseWindow());
        co_return;
    }
    // A second change during a fade replaces the running one, so two sequences do not pull the
    // containers' alpha in different directions.
    if (window->_rewardsFadeSeq) window->_rewardsFadeSeq.Kill();
    platform::tween::Sequence fade = platform::tween::Sequence::Create();
    fade.SetLink(&window->node());
    if (window->_paidContainerCg) fade.Append(platform::tween::DOFade(window->_paidContainerCg.get(), 0, 0.4f).SetEase(platform::tween::Ease::OutSine));
    if (window->_freeContainerCg) fade.Join(platform::tween::DOFade(window->_freeContainerCg.get(), 0, 0.4f).SetEase(platform::tween::Ease::OutSine));
    // The rows are swapped when both containers have reached alpha 0, so the player does not see
    // rewards change in place. With both present, the fade takes 0.4 + 0.125 + 0.4 = 0.925 s.
    fade.AppendCallback([self] {
        if (OnePlusOneOfferWindow* w = self.get()) w->SetupRows();
    });
    fade.AppendInterval(0.125f);
    if (window->_paidContainerCg) fade.Append(platform::tween::DOFade(window->_paidContainerCg.get(), 1, 0.4f).SetEase(platform::tween::Ease::InSine));
    if (window->_freeContainerCg) fade.Join(platform::tween::DOFade(window->_freeContainerCg.get(), 1, 0.4f).SetEase(platform::tween::Ease::InSine));
    window->_rewardsFadeSeq = fade;
    window->SetPrice();
    window->_cache.Reset();
}

// Wraps this in a Ref at once, so the coroutine does not depend on the window outliving it.
template <class TData, class TService, class TResult>
task::Task<void> OnePlusOneOfferWindow<TData, TService, TResult>::CloseWindow() { return CloseStep(platform::scene::Ref<OnePlusOneOfferWindow>(this)); }

// Claims what is left and then hands over to the base close. The two claims are awaited one after
// the other, so the free rewards are presented only when the paid ones are done.
template <class TData, class TService, class TResult>
task::Task<void> OnePlusOneOfferWindow<TData, TService, TResult>::CloseStep(platform::scene::Ref<OnePlusOneOfferWindow> self) {
    OnePlusOneOfferWindow* window = self.get();
    if (!window || window->_isClosing) co_return;
    window->_isClosing = true;
    window->SetButtonsInteractable(false);
    // The buttons disappear while the remaining rewards are claimed automatically, since pressing
    // them would have no purpose any more.
    if (window->_cache.hasAnyRewards()) {
        if (window->_buyButton) window->_buyButton->node().SetActive(false);
        if (window->_freeButton) window->_freeButton->node().SetActive(false);
    }
    // What was bought is never left behind: the paid row first, then the free one.
    if (window->_cache.hasPaidRewards() && !window->_cache.isPaidClaimed) co_await ClaimRow(self, true);
    window = self.get();
    if (window && window->_cache.hasFreeRewards() && !window->_cache.isFreeClaimed) co_await ClaimRow(self, false);
    window = self.get();
    if (!window) co_return;
    if (window->_confetti) window->_confetti->Stop();
    if (window->_headlineLoop) window->_headlineLoop.Kill();
    // Cleared before the base close so that no timer tick, click or offer change reaches a window
    // on its way out.
    window->_setupSubscriptions.Clear();
    // The base close is started but not awaited, so the task returned by CloseWindow can finish
    // before the base class has completed its own closing.
    Core::DebugExtension::ForgetWithReport(window->BaseClose());
}

// The qualified call bypasses virtual dispatch. Calling CloseWindow directly would come back to
// the override above, where _isClosing would end it without closing anything.
template <class TData, class TService, class TResult>
task::Task<void> OnePlusOneOfferWindow<TData, TService, TResult>::BaseClose() { return Base::CloseWindow(); }

} // namespace Orchardy::Scripts::Promotions
