/*
 * Runs a last offer: it lists rewards, shows the price, and either buys the Vip state or asks for
 * confirmation before letting the player leave. Setup fills the window and wires the buttons, a
 * close request leads to ShowDeclineConfirmation, and the confirmation's own button leads to
 * HandleConfirmClose. HandleBuy is a coroutine that may outlast the window, so it works through a
 * Ref and checks it again after waiting. _isPurchasing blocks a second purchase and keeps the
 * buttons disabled if Setup runs meanwhile.
 */
#include "events/season_pass/views/SeasonPassLastChanceWindow.h"

#include "events/season_pass/ISeasonPassSpecialEvent.h"

#include "rewards/presentation/RewardViewHolder.h"
#include "core/reporting/DebugExtension.h"

#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace Orchardy::Scripts::Events::SeasonPass {

namespace tw = platform::tween;
using platform::scene::FindComponentAt;

SeasonPassLastChanceWindow::SeasonPassLastChanceWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _rewardsContainerPath(settings.GetString("rewardsContainer", "")),
      _priceTextPath(settings.GetString("priceText", "")),
      _buyButtonPath(settings.GetString("buyButton", "")),
      _popupPath(settings.GetString("declineConfirmationPopup", "")),
      _dimmerPath(settings.GetString("confirmationDimmer", "")),
      _contentPath(settings.GetString("confirmationContent", "")),
      _contentRootPath(settings.GetString("confirmationContentRoot", "")),
      _confirmationCloseButtonPath(settings.GetString("confirmationCloseButton", "")),
      _rewardRowTemplate(settings.GetString("rewardRowTemplate", "events/season_pass/SeasonPassLastChanceRewardView")),
      _confirmationAnimDuration(settings.GetFloat("confirmationAnimDuration", 0.3f)),
      _confirmationHiddenScale(settings.GetFloat("confirmationHiddenScale", 0.6f)) {}

void SeasonPassLastChanceWindow::Awake() {
    WindowWithCloseButton::Awake();
    auto nodeAt = [this](const std::string& path) { return path.empty() ? nullptr : node().Find(path); };
    _rewardsContainer = nodeAt(_rewardsContainerPath);
    _declineConfirmationPopup = nodeAt(_popupPath);
    _confirmationContentRoot = nodeAt(_contentRootPath);
    _priceText = FindComponentAt<platform::ui::Text>(node(), _priceTextPath);
    _buyButton = FindComponentAt<platform::ui::Button>(node(), _buyButtonPath);
    _confirmationCloseButton = FindComponentAt<platform::ui::Button>(node(), _confirmationCloseButtonPath);
    _confirmationDimmer = FindComponentAt<platform::ui::CanvasGroup>(node(), _dimmerPath);
    _confirmationContent = FindComponentAt<platform::ui::CanvasGroup>(node(), _contentPath);
}

void SeasonPassLastChanceWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    // Optional here: the window side (a container without window inputs).
    Construct(resolver.Resolve<ISeasonPassSpecialEvent>(), resolver.TryResolve<platform::scene::TemplateRegistry>());
}

void SeasonPassLastChanceWindow::Construct(std::shared_ptr<ISeasonPassSpecialEvent> service,
                                           std::shared_ptr<platform::scene::TemplateRegistry> templates) {
    _service = std::move(service);
    _templates = std::move(templates);
}

void SeasonPassLastChanceWindow::Setup(const SeasonPassLastChanceWindowData& data) {
    WindowWithCloseButton::Setup(data);
    // Removes the handlers of an earlier Setup; otherwise one tap would run them twice.
    _subscriptions.Clear();
    _openSource = data.openSource;
    if (!_service) return;
    BuildRewards(data);
    if (_priceText) _priceText->setText(_service->GetOfferPrice(ESeasonPassState::Vip));
    // Has to come after the price is set, because the buy button is enabled only when the price
    // text is not empty. During a purchase the buttons stay disabled.
    SetInteractable(!_isPurchasing);
    if (_declineConfirmationPopup) _declineConfirmationPopup->SetActive(false);
    if (_buyButton)
        _buyButton->OnClickAsObservable()
            .Subscribe([this](const rx::Unit&) {
                Core::DebugExtension::ForgetWithReport(HandleBuy(platform::scene::Ref<SeasonPassLastChanceWindow>(this)));
            })
            .AddTo(_subscriptions);
    if (_confirmationCloseButton)
        _confirmationCloseButton->OnClickAsObservable().Subscribe([this](const rx::Unit&) { HandleConfirmClose(); }).AddTo(_subscriptions);
}

void SeasonPassLastChanceWindow::BuildRewards(const SeasonPassLastChanceWindowData& data) {
    // Rows are built once per window: a repeated Setup finds _rewardRows above zero and adds no
    // duplicates.
    if (!_rewardsContainer || !_templates || _rewardRows > 0) return;
    // What stayed locked first, then what the golden pass brings itself.
    std::vector<Rewards::RewardData> rewards = data.lockedRewards;
    // With two locked rewards and three from the offer, the container gets five rows, the locked
    // ones first.
    for (const auto& reward : _service->GetOfferRewards(ESeasonPassState::Vip)) rewards.push_back(reward);
    for (const auto& reward : rewards) {
        platform::scene::Node* row = _templates->Instantiate(_rewardRowTemplate, *_rewardsContainer.get());
        auto* holder = row ? row->GetComponent<Rewards::RewardViewHolder>() : nullptr;
        if (!holder) return;
        holder->Setup(reward);
        ++_rewardRows;
    }
}

// Answers the close request with a question; the window itself closes from HandleConfirmClose or
// after a successful purchase.
void SeasonPassLastChanceWindow::OnWindowClose() { ShowDeclineConfirmation(); }

void SeasonPassLastChanceWindow::ShowDeclineConfirmation() {
    PlaySound("ClickClip");
    // Stops a fade still running from an earlier request, so two sequences do not drive the same
    // alphas and scale.
    _confirmationSequence.Kill(false);
    if (!_declineConfirmationPopup) {
        // Without its popup the window still has to let the player go.
        HandleConfirmClose();
        return;
    }
    _declineConfirmationPopup->SetActive(true);
    // The hidden look is set before the tweens are created, so they run from 0 to 1 in alpha and,
    // by default, from 0.6 to 1 in scale.
    if (_confirmationDimmer) _confirmationDimmer->alpha = 0;
    if (_confirmationContent) _confirmationContent->alpha = 0;
    if (_confirmationContentRoot)
        _confirmationContentRoot->setLocalScale({_confirmationHiddenScale, _confirmationHiddenScale, _confirmationHiddenScale});
    _confirmationSequence = tw::Sequence::Create();
    // Join runs the parts side by side, so the whole reveal lasts one _confirmationAnimDuration,
    // 0.3 seconds by default. Parts missing from the template are left out.
    if (_confirmationDimmer) _confirmationSequence.Join(tw::DOFade(_confirmationDimmer.get(), 1.0f, _confirmationAnimDuration));
    if (_confirmationContent) _confirmationSequence.Join(tw::DOFade(_confirmationContent.get(), 1.0f, _confirmationAnimDuration));
    if (_confirmationContentRoot)
        _confirmationSequence.Join(
            tw::DOScale(_confirmationContentRoot.get(), 1.0f, _confirmationAnimDuration).SetEase(tw::Ease::OutBack));
    _confirmationSequence.SetLink(&node());
}

void SeasonPassLastChanceWindow::HandleConfirmClose() {
    PlaySound("CloseClickClip");
    Core::DebugExtension::ForgetWithReport(CloseWindow());
}

void SeasonPassLastChanceWindow::SetInteractable(bool isInteractable) {
    // An empty price keeps the buy button disabled even when the rest of the window is enabled, so
    // nothing can be bought without a visible price.
    if (_buyButton) _buyButton->setInteractable(isInteractable && _priceText && !_priceText->text().empty());
    if (auto* close = closeButton()) close->setInteractable(isInteractable);
    if (_confirmationCloseButton) _confirmationCloseButton->setInteractable(isInteractable);
}

// The Ref is taken by value and therefore lives in the coroutine's frame across each wait. The raw
// window pointer is used only before the first co_await, since the window may be destroyed during
// the purchase.
task::Task<void> SeasonPassLastChanceWindow::HandleBuy(platform::scene::Ref<SeasonPassLastChanceWindow> self) {
    SeasonPassLastChanceWindow* window = self.get();
    if (!window || window->_isPurchasing) co_return;
    // Set before anything is awaited, so a second tap returns at the check above.
    window->_isPurchasing = true;
    window->SetInteractable(false);
    window->PlaySound("ClickClip");
    // Local copies of the service pointer and the source keep both valid for the purchase even if
    // the window goes away.
    auto service = window->_service;
    const std::string source = window->_openSource;
    bool bought = false;
    std::exception_ptr failure;
    try {
        bought = co_await service->TryPurchase(ESeasonPassState::Vip, "last_chance", "SeasonPassLastChanceWindow", source);
        // Closes only after a successful purchase and only if the window still exists; a declined
        // purchase leaves it open for another try.
        if (bought && self) co_await self->CloseWindow();
    } catch (...) {
        // Held back rather than passed on at once, so the flag and the buttons are restored on the
        // failure path too.
        failure = std::current_exception();
    }
    // Fetched anew, because both the purchase and the close may have ended the window's life.
    if (SeasonPassLastChanceWindow* still = self.get()) {
        still->_isPurchasing = false;
        still->SetInteractable(true);
    }
    // Passed on last, so the failure reaches the reporting helper that started this task.
    if (failure) std::rethrow_exception(failure);
}

} // namespace Orchardy::Scripts::Events::SeasonPass
