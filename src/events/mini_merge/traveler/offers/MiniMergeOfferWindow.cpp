#include "events/mini_merge/traveler/offers/MiniMergeOfferWindow.h"

#include "core/time/TimeConverter.h"
#include "platform/di/Resolver.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/WhenAll.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "promotions/PromotionViewSupport.h"
#include "promotions/quest_offer/QuestOfferAnimationController.h"
#include "rewards/presentation/IRewardPresentationService.h"
#include "rewards/presentation/RewardViewHolder.h"
#include "rewards/service/IRewardPromise.h"
#include "ui/reporting/DebugExtension.h"
#include "ui/reporting/ReactiveEx.h"

#include <algorithm>
#include <cctype>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

using platform::scene::FindComponentAt;
namespace tw = platform::tween;

namespace {

platform::Vector2 WorldCentre(platform::scene::Node* node) {
    if (!node) return {};
    auto* rect = node->GetComponent<platform::ui::RectTransform>();
    if (!rect) return {};
    platform::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

void SetAlpha(platform::ui::Graphic* graphic, float alpha) {
    if (!graphic) return;
    platform::Color color = graphic->color();
    color.a = alpha;
    graphic->setColor(color);
}

void SetWhiteClear(platform::ui::Graphic* graphic) {
    if (graphic) graphic->setColor(platform::Color{1, 1, 1, 0});
}

void SetAlpha(platform::ui::CanvasGroup* group, float alpha) {
    if (group) group->alpha = alpha;
}

// The same text as the short timer: compact, lower case.
std::string TimerText(Core::TimeSpan left) {
    std::string text = Core::TimeConverter::ToShortTimer(left);
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

MiniMergeOfferWindow::MiniMergeOfferWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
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
      _paidRewardPaths(Promotions::ViewSupport::Paths(settings, "paidRewards")),
      _freeRewardPaths(Promotions::ViewSupport::Paths(settings, "freeRewards")),
      _flashInDuration(settings.GetFloat("flashInDuration", 0.12f)),
      _flashHold(settings.GetFloat("flashHold", 0.1f)),
      _flashOutDuration(settings.GetFloat("flashOutDuration", 0.35f)),
      _flashEndAlpha(settings.GetFloat("flashEndAlpha", 0.9f)) {}

void MiniMergeOfferWindow::Awake() {
    WindowWithCloseButton::Awake();
    platform::scene::Node& root = node();
    _animation = FindComponentAt<Promotions::QuestOfferAnimationController>(root, _animationPath);
    _confetti = FindComponentAt<platform::particles::ParticleSystem>(root, _confettiPath);
    _paidRewards = Promotions::ViewSupport::Holders(root, _paidRewardPaths);
    _freeRewards = Promotions::ViewSupport::Holders(root, _freeRewardPaths);
    _paidContainerCg = FindComponentAt<platform::ui::CanvasGroup>(root, _paidContainerPath);
    _freeContainerCg = FindComponentAt<platform::ui::CanvasGroup>(root, _freeContainerPath);
    _popupCg = FindComponentAt<platform::ui::CanvasGroup>(root, _popupPath);
    _timerCg = FindComponentAt<platform::ui::CanvasGroup>(root, _timerGroupPath);
    _buyButtonCg = FindComponentAt<platform::ui::CanvasGroup>(root, _buyButtonGroupPath);
    _freeButtonCg = FindComponentAt<platform::ui::CanvasGroup>(root, _freeButtonGroupPath);
    _leftImage = FindComponentAt<platform::ui::Graphic>(root, _leftImagePath);
    _rightImage = FindComponentAt<platform::ui::Graphic>(root, _rightImagePath);
    _plusImage = FindComponentAt<platform::ui::Graphic>(root, _plusImagePath);
    _oneTop1 = FindComponentAt<platform::ui::Graphic>(root, _oneTop1Path);
    _plusTop = FindComponentAt<platform::ui::Graphic>(root, _plusTopPath);
    _oneTop2 = FindComponentAt<platform::ui::Graphic>(root, _oneTop2Path);
    _buyButtonGlow = FindComponentAt<platform::ui::Graphic>(root, _buyButtonGlowPath);
    _lockImage = FindComponentAt<platform::ui::Graphic>(root, _lockImagePath);
    _highlightGlow = FindComponentAt<platform::ui::Graphic>(root, _highlightGlowPath);
    _promoText = FindComponentAt<platform::ui::Graphic>(root, _promoTextPath);
    _mask = FindComponentAt<platform::ui::RectMask2D>(root, _maskPath);
    _timerText = FindComponentAt<platform::ui::Text>(root, _timerTextPath);
    _buyButtonText = FindComponentAt<platform::ui::Text>(root, _buyButtonTextPath);
    _freeButtonText = FindComponentAt<platform::ui::Text>(root, _freeButtonTextPath);
    _buyButton = FindComponentAt<platform::ui::Button>(root, _buyButtonPath);
    _freeButton = FindComponentAt<platform::ui::Button>(root, _freeButtonPath);
    _plusHolder = _plusHolderPath.empty() ? nullptr : root.Find(_plusHolderPath);
}

void MiniMergeOfferWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    Construct(resolver.Resolve<IMiniMergeOfferService>(), resolver.TryResolve<Rewards::IRewardPresentationService>());
}

void MiniMergeOfferWindow::Construct(std::shared_ptr<IMiniMergeOfferService> offerService,
                                 std::shared_ptr<Rewards::IRewardPresentationService> rewardPresenterService) {
    _offerService = std::move(offerService);
    _rewardPresenterService = std::move(rewardPresenterService);
}

// --- set-up ---

void MiniMergeOfferWindow::Setup(const MiniMergeOfferWindowData& data) {
    WindowWithCloseButton::Setup(data);
    _openSource = data.openSource;
    _setupSubscriptions.Clear();
    _isClosing = false;
    // A window shown again starts from the offer's look, not the last claim's.
    _cache.Reset();
    for (platform::ui::CanvasGroup* group : {_paidContainerCg.get(), _freeContainerCg.get(), _timerCg.get()})
        if (group) group->node().SetActive(true);
    for (platform::ui::Button* button : {_buyButton.get(), _freeButton.get()})
        if (button) button->node().SetActive(true);
    SetAlpha(_buyButtonCg.get(), 1);
    SetAlpha(_freeButtonCg.get(), 1);
    SetAlpha(_buyButtonGlow.get(), 0);
    SetAlpha(_highlightGlow.get(), 0);
    if (_lockImage) {
        SetAlpha(_lockImage.get(), 1);
        _lockImage->node().setLocalScale(platform::Vector3::One());
    }
    if (_freeButtonText) _freeButtonText->setText("Free");
    if (_animation) _animation->Setup();
    if (_mask) _mask->setPadding(platform::Vector4{0, 0, 0, kMaskClosedTop});
    if (platform::ui::Button* close = closeButton())
        if (auto* graphic = close->node().GetComponent<platform::ui::Graphic>()) SetWhiteClear(graphic);
    for (platform::ui::Graphic* image : {_leftImage.get(), _rightImage.get(), _plusImage.get(), _oneTop1.get(),
                                         _plusTop.get(), _oneTop2.get()})
        SetWhiteClear(image);
    SetAlpha(_promoText.get(), 0);
    for (platform::ui::CanvasGroup* group : {_timerCg.get(), _paidContainerCg.get(), _freeContainerCg.get()}) SetAlpha(group, 0);
    if (!_offerService) return;
    SetupRows();
    _offerService->timer()
        .leftTimeRx()
        .AsObservable()
        .Subscribe([this](const Core::TimeSpan& left) {
            if (_timerText) _timerText->setText(TimerText(left));
        })
        .AddTo(_setupSubscriptions);
    platform::scene::Ref<MiniMergeOfferWindow> self(this);
    _offerService->forceRefreshRx()
        .Subscribe([self](const rx::Unit&) { Core::DebugExtension::ForgetWithReport(OfferChangeStep(self)); })
        .AddTo(_setupSubscriptions);
    _offerService->isActiveRx()
        .AsObservable()
        .Skip(1)
        .Subscribe([self](bool) { Core::DebugExtension::ForgetWithReport(OfferChangeStep(self)); })
        .AddTo(_setupSubscriptions);
    if (_buyButton)
        Core::ReactiveEx::OnClickThrottleRx(_buyButton->OnClickAsObservable(), 0.2)
            .Subscribe([self](const rx::Unit&) { Core::DebugExtension::ForgetWithReport(BuyStep(self)); })
            .AddTo(_setupSubscriptions);
    if (_freeButton)
        Core::ReactiveEx::OnClickThrottleRx(_freeButton->OnClickAsObservable(), 0.2)
            .Subscribe([self](const rx::Unit&) { Core::DebugExtension::ForgetWithReport(FreeStep(self)); })
            .AddTo(_setupSubscriptions);
    SetPrice();
    SetAlpha(_popupCg.get(), 0);
    SetButtonsInteractable(false);
}

void MiniMergeOfferWindow::SetupRows() {
    const MiniMergeOfferConfig config = _offerService->currentConfig();
    Promotions::ViewSupport::SetupRewards(_paidRewards, config.paidRewards);
    Promotions::ViewSupport::SetupRewards(_freeRewards, config.freeRewards);
}

void MiniMergeOfferWindow::SetPrice() {
    _price = _offerService ? _offerService->GetCurrentPrice() : "";
    // A product the store cannot price yet is shown but not sold.
    if (_buyButtonText) _buyButtonText->setText(_price.empty() ? "\u2014" : _price);
    if (_buyButton) _buyButton->setInteractable(!_price.empty());
}

void MiniMergeOfferWindow::SetButtonsInteractable(bool interactable) {
    for (platform::ui::Button* button : {_buyButton.get(), _freeButton.get(), closeButton()})
        if (button) button->setInteractable(interactable);
}

void MiniMergeOfferWindow::EnableInteraction() {
    if (_buyButton) _buyButton->setInteractable(_cache.hasAnyRewards() || !_price.empty());
    if (_freeButton) _freeButton->setInteractable(true);
    if (platform::ui::Button* close = closeButton()) close->setInteractable(true);
}

// --- opening ---

void MiniMergeOfferWindow::OnShowed() {
    WindowWithCloseButton::OnShowed();
    if (!_animation) {
        // Without the skeleton the content is shown at once.
        BuildOpenSequence().Complete();
        return;
    }
    Core::DebugExtension::ForgetWithReport(_animation->PlayOpen(BuildOpenSequence(), destroyCancellationToken()));
}

tw::Sequence MiniMergeOfferWindow::BuildOpenSequence() {
    tw::Sequence seq = tw::Sequence::Create();
    seq.SetLink(&node());
    seq.AppendInterval(_animationDelay);
    if (_mask) seq.Append(tw::DOPadding(_mask.get(), platform::Vector4{0, 0, 0, 0}, _openDuration).SetEase(_animationEase));
    bool first = true;
    for (platform::ui::Graphic* image : {_oneTop1.get(), _plusTop.get(), _oneTop2.get()}) {
        if (!image) continue;
        if (first) seq.Append(tw::DOFade(image, 1, 0.25f));
        else seq.Join(tw::DOFade(image, 1, 0.25f));
        first = false;
    }
    seq.AppendCallback([this] { _headlineLoop = BuildHeadlineLoop(); });
    if (_paidContainerCg) seq.Append(tw::DOFade(_paidContainerCg.get(), 1, 0.3f));
    if (_leftImage) seq.Join(tw::DOFade(_leftImage.get(), 1, 0.3f));
    if (_freeContainerCg) seq.Append(tw::DOFade(_freeContainerCg.get(), 1, 0.3f));
    if (_rightImage) seq.Join(tw::DOFade(_rightImage.get(), 1, 0.3f));
    if (_plusImage) seq.Join(tw::DOFade(_plusImage.get(), 1, 0.3f));
    seq.AppendInterval(0.225f);
    if (_freeButton) {
        platform::scene::Node* button = &_freeButton->node();
        tw::Sequence pop = tw::Sequence::Create();
        pop.Append(tw::DOScale(button, _endScale, _popDuration).SetEase(_popEase));
        if (_highlightGlow) {
            tw::Sequence flash = tw::Sequence::Create();
            flash.Append(tw::DOFade(_highlightGlow.get(), _flashEndAlpha, _flashInDuration).SetEase(_flashInEase));
            flash.AppendInterval(_flashHold);
            flash.Append(tw::DOFade(_highlightGlow.get(), 0, _flashOutDuration).SetEase(_flashOutEase));
            pop.Insert(std::max(0.0f, _popDuration - 0.1f), flash);
        }
        pop.Insert(_popDuration, tw::DOScale(button, 1, _settleDuration).SetEase(_settleEase, _overShoot));
        seq.Append(pop);
    }
    seq.AppendCallback([this] {
        if (_confetti) _confetti->Play();
    });
    bool fadeFirst = true;
    auto fadeIn = [&](tw::Tween tween) {
        if (fadeFirst) seq.Append(tween);
        else seq.Join(tween);
        fadeFirst = false;
    };
    if (platform::ui::Button* close = closeButton())
        if (auto* graphic = close->node().GetComponent<platform::ui::Graphic>()) fadeIn(tw::DOFade(graphic, 1, _contentFadeInDuration));
    if (_promoText) fadeIn(tw::DOFade(_promoText.get(), 1, _contentFadeInDuration));
    if (_timerCg) fadeIn(tw::DOFade(_timerCg.get(), 1, _contentFadeInDuration));
    seq.AppendCallback([this] { EnableInteraction(); });
    return seq;
}

tw::Sequence MiniMergeOfferWindow::BuildHeadlineLoop() {
    const float p = _popDuration, s = _settleDuration, e = _endScale;
    tw::Sequence loop = tw::Sequence::Create();
    loop.SetLink(&node());
    auto pop = [&](platform::ui::Graphic* image, float at, float scale) {
        if (!image) return;
        loop.Insert(at, tw::DOScale(&image->node(), scale, p).SetEase(_popEase));
        loop.Insert(at + p, tw::DOScale(&image->node(), 1, s).SetEase(_settleEase));
    };
    pop(_oneTop1.get(), 0, e);
    pop(_plusTop.get(), 1.2f * p, 1.25f);
    pop(_oneTop2.get(), 2.4f * p, e);
    if (_plusHolder) {
        const float at = std::max(0.0f, 3.4f * p + s - 0.2f);
        loop.Insert(at, tw::DOScale(_plusHolder, e, p).SetEase(_popEase));
        loop.Insert(at, tw::DOLocalRotate(_plusHolder, _PLUS_ANGLE, p).SetEase(_popEase));
        loop.Insert(at + p, tw::DOScale(_plusHolder, 1, s).SetEase(_settleEase));
        loop.Insert(at + p, tw::DOLocalRotate(_plusHolder, 0, s).SetEase(_settleEase, _overShoot));
    }
    loop.InsertCallback(3.4f * p + s + _PLUS_LOOP_DELAY, [] {});
    loop.SetLoops(-1);
    return loop;
}

// --- buttons ---

tw::Sequence MiniMergeOfferWindow::Press(tw::Sequence& slot, platform::ui::Button* button, tw::Ease ease) {
    if (slot) slot.Kill();
    slot = tw::Sequence::Create();
    if (!button) return slot;
    slot.SetLink(&node());
    slot.Append(tw::DOScale(&button->node(), 0.9f, _popDuration).SetEase(ease));
    slot.Append(tw::DOScale(&button->node(), 1, _settleDuration).SetEase(_settleEase, _overShoot));
    return slot;
}

task::Task<void> MiniMergeOfferWindow::BuyStep(platform::scene::Ref<MiniMergeOfferWindow> self) {
    MiniMergeOfferWindow* window = self.get();
    if (!window || window->_cache.isPaidClaimed || !window->_offerService) co_return;
    window->Press(window->_buyPressSeq, window->_buyButton.get(), window->_popupEase);
    window->PlaySound("ClickClip");
    if (window->_cache.hasPaidRewards()) {
        if (window->_buyButton) window->_buyButton->setInteractable(false);
        if (window->_buyButtonCg) tw::DOFade(window->_buyButtonCg.get(), 0, window->_popDuration).SetDelay(window->_popDuration).SetLink(&window->node());
        co_await ClaimRow(self, true);
        window = self.get();
        if (window && !window->_cache.hasAnyRewards()) Core::DebugExtension::ForgetWithReport(window->CloseWindow());
        co_return;
    }
    auto service = window->_offerService;
    task::Task<MiniMergeOfferBuyResult> purchase = service->BuyCurrent(window->_openSource);
    const MiniMergeOfferBuyResult result = co_await purchase;
    window = self.get();
    if (!window || !result.isSuccess) co_return;
    window->CacheResult(result);
    if (platform::ui::Button* close = window->closeButton()) close->setInteractable(false);
    if (window->_timerCg) window->_timerCg->node().SetActive(false);
    window->PrepareClaim();
}

void MiniMergeOfferWindow::PrepareClaim() {
    if (_buyButtonText) _buyButtonText->setText("Claim");
    if (_freeButtonText) _freeButtonText->setText("Claim");
    if (_buyButton) _buyButton->setInteractable(true);
    if (_buyButtonGlow) tw::DOFade(_buyButtonGlow.get(), 0.55f, 0.33f).SetLink(&node());
    if (_lockImage) {
        platform::scene::Node* lock = &_lockImage->node();
        tw::Sequence away = tw::Sequence::Create();
        away.SetLink(&node());
        away.Append(tw::DOScale(lock, 1.05f, 0.2f).SetEase(tw::Ease::OutSine));
        away.Append(tw::DOScale(lock, 0.8f, 0.3f).SetEase(tw::Ease::InSine));
        away.Join(tw::DOFade(_lockImage.get(), 0, 0.3f).SetEase(tw::Ease::InSine));
    }
}

task::Task<void> MiniMergeOfferWindow::FreeStep(platform::scene::Ref<MiniMergeOfferWindow> self) {
    MiniMergeOfferWindow* window = self.get();
    if (!window || window->_cache.isFreeClaimed) co_return;
    window->Press(window->_freePressSeq, window->_freeButton.get(), window->_popEase);
    window->PlaySound("ClickClip");
    if (!window->_cache.hasFreeRewards()) {
        // Before a purchase the free row only explains itself.
        window->ShowHintPopup();
        co_return;
    }
    if (window->_freeButton) window->_freeButton->setInteractable(false);
    if (window->_freeButtonCg) tw::DOFade(window->_freeButtonCg.get(), 0, window->_popDuration).SetDelay(window->_popDuration).SetLink(&window->node());
    co_await ClaimRow(self, false);
    window = self.get();
    if (window && !window->_cache.hasAnyRewards()) Core::DebugExtension::ForgetWithReport(window->CloseWindow());
}

void MiniMergeOfferWindow::ShowHintPopup() {
    if (_popupSeq) _popupSeq.Kill();
    if (!_popupCg) return;
    platform::scene::Node* popup = &_popupCg->node();
    auto* rect = popup->GetComponent<platform::ui::RectTransform>();
    if (rect) rect->setAnchoredPosition({0, _MASK_START_OFFSET});
    _popupCg->alpha = 0;
    _popupSeq = tw::Sequence::Create();
    _popupSeq.SetLink(&node());
    if (rect) _popupSeq.Append(tw::DOAnchorPosY(rect, _MASK_END_OFFSET, _popupFade).SetEase(_popupEase));
    _popupSeq.Join(tw::DOFade(_popupCg.get(), 1, _popupFade));
    _popupSeq.AppendInterval(_popupFadeOutDelay);
    _popupSeq.Append(tw::DOFade(_popupCg.get(), 0, 0.25f));
}

void MiniMergeOfferWindow::CacheResult(const MiniMergeOfferBuyResult& result) {
    _cache.Reset();
    platform::scene::Node* buy = _buyButton ? &_buyButton->node() : nullptr;
    auto holderNode = [buy](const std::vector<platform::scene::Ref<Rewards::RewardViewHolder>>& holders, size_t i) {
        if (i < holders.size())
            if (Rewards::RewardViewHolder* holder = holders[i].get()) return &holder->node();
        return buy;
    };
    for (size_t i = 0; i < result.paidRewards.size(); ++i) {
        const auto& promise = result.paidRewards[i];
        if (!promise) continue;
        _cache.paidRewards.push_back(promise);
        _cache.paidSources[promise->uid()] = WorldCentre(holderNode(_paidRewards, i));
    }
    for (size_t i = 0; i < result.freeRewards.size(); ++i) {
        const auto& promise = result.freeRewards[i];
        if (!promise) continue;
        _cache.freeRewards.push_back(promise);
        _cache.freeSources[promise->uid()] = WorldCentre(holderNode(_freeRewards, i));
    }
}

task::Task<void> MiniMergeOfferWindow::ClaimRow(platform::scene::Ref<MiniMergeOfferWindow> self, bool paid) {
    MiniMergeOfferWindow* window = self.get();
    if (!window) co_return;
    Promotions::CachedQuestOfferRewards& cache = window->_cache;
    (paid ? cache.isPaidClaimed : cache.isFreeClaimed) = true;
    const std::vector<std::shared_ptr<Rewards::IRewardPromise>> promises = paid ? cache.paidRewards : cache.freeRewards;
    const Rewards::StartPositions sources = paid ? cache.paidSources : cache.freeSources;
    std::vector<task::Task<void>> completions;
    for (const auto& promise : promises) completions.push_back(promise->WaitUntilComplete());
    if (window->_rewardPresenterService) {
        window->_rewardPresenterService->PresentAndGrant(promises, sources, true, false);
    } else {
        for (const auto& promise : promises)
            if (auto granted = std::dynamic_pointer_cast<Rewards::RewardPromise>(promise)) granted->Grant(false);
    }
    platform::ui::CanvasGroup* row = paid ? window->_paidContainerCg.get() : window->_freeContainerCg.get();
    if (row) row->node().SetActive(false);
    try {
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

task::Task<void> MiniMergeOfferWindow::OfferChangeStep(platform::scene::Ref<MiniMergeOfferWindow> self) {
    MiniMergeOfferWindow* window = self.get();
    if (!window || window->_cache.hasAnyRewards() || !window->_offerService) co_return;
    auto service = window->_offerService;
    if (service->isBuying()) {
        task::Task<MiniMergeOfferBuyResult> running = service->WaitForBuyResult();
        const MiniMergeOfferBuyResult result = co_await running;
        if (result.isSuccess) co_return;
        window = self.get();
        if (!window) co_return;
    }
    if (!service->isActiveRx().Value()) {
        Core::DebugExtension::ForgetWithReport(window->CloseWindow());
        co_return;
    }
    if (window->_rewardsFadeSeq) window->_rewardsFadeSeq.Kill();
    tw::Sequence fade = tw::Sequence::Create();
    fade.SetLink(&window->node());
    if (window->_paidContainerCg) fade.Append(tw::DOFade(window->_paidContainerCg.get(), 0, 0.4f).SetEase(tw::Ease::OutSine));
    if (window->_freeContainerCg) fade.Join(tw::DOFade(window->_freeContainerCg.get(), 0, 0.4f).SetEase(tw::Ease::OutSine));
    fade.AppendCallback([self] {
        if (MiniMergeOfferWindow* w = self.get()) w->SetupRows();
    });
    fade.AppendInterval(0.125f);
    if (window->_paidContainerCg) fade.Append(tw::DOFade(window->_paidContainerCg.get(), 1, 0.4f).SetEase(tw::Ease::InSine));
    if (window->_freeContainerCg) fade.Join(tw::DOFade(window->_freeContainerCg.get(), 1, 0.4f).SetEase(tw::Ease::InSine));
    window->_rewardsFadeSeq = fade;
    window->SetPrice();
    window->_cache.Reset();
}

task::Task<void> MiniMergeOfferWindow::CloseWindow() { return CloseStep(this); }

task::Task<void> MiniMergeOfferWindow::CloseStep(platform::scene::Ref<MiniMergeOfferWindow> self) {
    MiniMergeOfferWindow* window = self.get();
    if (!window || window->_isClosing) co_return;
    window->_isClosing = true;
    window->SetButtonsInteractable(false);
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
    window->_setupSubscriptions.Clear();
    Core::DebugExtension::ForgetWithReport(window->BaseClose());
}

task::Task<void> MiniMergeOfferWindow::BaseClose() { return WindowWithCloseButton::CloseWindow(); }

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
