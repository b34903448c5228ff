/*
 * Shows the stars shop: a badge opens the window, the window hands the config's offers to its
 * offer views by position, and an offer view buys through the collection service. The views keep
 * no star balance of their own but read it from the service's state helper, so a purchase calls
 * back into the window, which redraws the balance and rechecks the buy buttons. Awake turns the
 * template's paths into references and has to run before Setup; a part that is not found is left
 * out.
 */
#include "collections/album/StarsShopViews.h"

#include "collections/model/StickerCollectionStateHelper.h"
#include "collections/model/StickerRedDotsHelper.h"
#include "collections/service/IStickerCollectionService.h"

#include "core/reporting/DebugExtension.h"
#include "core/reporting/ReactiveEx.h"
#include "ui/reward_views/MultiRewardsTooltipButtonView.h"
#include "ui/rewards/RedNotifier.h"
#include "ui/windows/IWindowService.h"
#include "ui/windows/WindowPresentation.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Orchardy::Scripts::Collections {

namespace {

// Every button of the album lets one tap through per half second.
constexpr double kTapThrottleSeconds = 0.5;

// A missing service or state helper counts as zero stars, which hides the buy button of a priced
// offer.
int32_t Balance(const IStickerCollectionService* stickers) {
    const StickerCollectionStateHelper* helper = stickers ? stickers->stateHelper() : nullptr;
    return helper ? helper->duplicatedStars() : 0;
}

} // namespace

StarsShopOfferView::StarsShopOfferView(platform::scene::ComponentSettings& settings)
    : _tooltipButtonPath(settings.GetString("tooltipButton", "")),
      _tooltipTargetPath(settings.GetString("tooltipTarget", "")),
      _tooltipParentPath(settings.GetString("tooltipParent", "")),
      _buyButtonPath(settings.GetString("buyButton", "")),
      _pricePath(settings.GetString("priceText", "")),
      _priceInactivePath(settings.GetString("priceTextInactive", "")) {}

void StarsShopOfferView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    Construct(resolver.Resolve<IStickerCollectionService>());
}

void StarsShopOfferView::Awake() {
    InnerView::Awake();
    using platform::scene::FindComponentAt;
    _tooltipButton = FindComponentAt<Core::MultiRewardsTooltipButtonView>(node(), _tooltipButtonPath);
    _tooltipTarget = FindComponentAt<platform::ui::RectTransform>(node(), _tooltipTargetPath);
    _tooltipParent = FindComponentAt<platform::ui::RectTransform>(node(), _tooltipParentPath);
    _buyButton = FindComponentAt<platform::ui::Button>(node(), _buyButtonPath);
    _priceText = FindComponentAt<platform::ui::Text>(node(), _pricePath);
    _priceTextInactive = FindComponentAt<platform::ui::Text>(node(), _priceInactivePath);
}

// The base Setup goes first because CheckButtonState, at the end, and Buy, at a tap, read _data.
void StarsShopOfferView::Setup(const StarsShopOfferData& data) {
    InnerView::Setup(data);
    const std::string price = std::to_string(data.starsPrice);
    if (platform::ui::Text* text = _priceText.get()) text->setText(price);
    if (platform::ui::Text* text = _priceTextInactive.get()) text->setText(price);
    if (platform::ui::Button* button = _buyButton.get())
        Core::ReactiveEx::OnClickThrottleRx(button->OnClickAsObservable(), kTapThrottleSeconds)
            .Subscribe([this](const rx::Unit&) { Buy(); })
            .AddTo(collector());
    if (Core::MultiRewardsTooltipButtonView* tooltip = _tooltipButton.get()) {
        Core::MultiRewardsTooltipData tip;
        tip.parentTransform = _tooltipParent.get();
        tip.targetTransform = _tooltipTarget.get();
        tip.rewards = data.rewards;
        tooltip->Setup(tip);
    }
    CheckButtonState();
}

// The service has the last word on the purchase: a refusal ends the tap without calling the
// handlers, though the click has already sounded. On success the handlers run, and through them
// the shop window refreshes.
void StarsShopOfferView::Buy() {
    PlaySound("ClickClip");
    if (!_data || !_stickerCollectionService) return;
    if (!_stickerCollectionService->TryPurchaseStarsShopOffer(*_data)) return;
    for (const auto& handler : onPurchased)
        if (handler) handler();
}

// The button is hidden, not greyed out, when the stars fall short. An exact match is enough: at a
// price of 50, a balance of 50 shows it and 49 hides it.
void StarsShopOfferView::CheckButtonState() {
    if (platform::ui::Button* button = _buyButton.get())
        button->node().SetActive(_data && Balance(_stickerCollectionService.get()) >= _data->starsPrice);
}

void StarsShopOfferView::ShowTooltip() {
    if (Core::MultiRewardsTooltipButtonView* tooltip = _tooltipButton.get()) tooltip->ShowTooltip();
}

StickerStarsShopWindow::StickerStarsShopWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _offerPaths(Core::WindowPresentation::ReadPaths(settings, "offerViews")),
      _starsTextPath(settings.GetString("starsText", "")) {}

void StickerStarsShopWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    _stickerCollectionService = resolver.Resolve<IStickerCollectionService>();
}

void StickerStarsShopWindow::Awake() {
    WindowWithCloseButton::Awake();
    // A path that finds nothing still adds an empty reference, so view i stays paired with offer i
    // in Setup.
    for (const std::string& path : _offerPaths) _offerViews.emplace_back(platform::scene::FindComponentAt<StarsShopOfferView>(node(), path));
    _starsText = platform::scene::FindComponentAt<platform::ui::Text>(node(), _starsTextPath);
}

void StickerStarsShopWindow::ShowBalance() {
    if (platform::ui::Text* text = _starsText.get()) text->setText(std::to_string(Balance(_stickerCollectionService.get())));
}

void StickerStarsShopWindow::Setup(const StickerStarsShopWindowData& data) {
    WindowWithCloseButton::Setup(data);
    ShowBalance();
    const StarsShopConfig* config = _stickerCollectionService->starsShopConfig();
    const size_t offers = config ? config->offersConfig.size() : 0;
    // A missing config counts as zero offers. The loop below stops at the shorter list: 3 views
    // and 2 offers log this error and fill views 0 and 1.
    if (offers < _offerViews.size()) platform::Log::Error("[StickerStarsShopWindow] {} offer views for {} offers", _offerViews.size(), offers);
    for (size_t i = 0; i < _offerViews.size() && i < offers; ++i) {
        StarsShopOfferView* view = _offerViews[i].get();
        if (!view) continue;
        view->Setup(config->offersConfig[i]);
        view->onPurchased.push_back([this] { OnPurchased(); });
    }
}

// The offers share one balance, so the other buttons are rechecked too: with 120 stars, a purchase
// for 100 leaves 20 and also hides the button of an offer priced 50.
void StickerStarsShopWindow::OnPurchased() {
    ShowBalance();
    for (const auto& ref : _offerViews)
        if (StarsShopOfferView* view = ref.get()) view->CheckButtonState();
}

task::Task<void> StickerStarsShopWindow::OnSetupDone() {
    // Taken before the await, because the window can be destroyed while the base task runs and its
    // members must not be read then. The empty list is ruled out as well, since back() on it is
    // undefined.
    platform::scene::Ref<StickerStarsShopWindow> self(this);
    co_await WindowWithCloseButton::OnSetupDone();
    if (!self || self->destroyPending() || _offerViews.empty()) co_return;
    if (StarsShopOfferView* last = _offerViews.back().get()) last->ShowTooltip();
}

StickerStarsShopBadge::StickerStarsShopBadge(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")), _redDotPath(settings.GetString("redDot", "")) {}

void StickerStarsShopBadge::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: the sticker album (it needs the tables and the window inputs).
    _stickerCollectionService = resolver.TryResolve<IStickerCollectionService>();
}

void StickerStarsShopBadge::Awake() {
    InnerView::Awake();
    // An empty path means that the button sits on the badge's own node.
    _button = _buttonPath.empty() ? node().GetComponent<platform::ui::Button>()
                                  : platform::scene::FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    _redDot = platform::scene::FindComponentAt<UI::RedNotifier>(node(), _redDotPath);
}

void StickerStarsShopBadge::Setup() {
    InnerView::Setup();
    if (platform::ui::Button* button = _button.get())
        Core::ReactiveEx::OnClickThrottleRx(button->OnClickAsObservable(), kTapThrottleSeconds)
            .Subscribe([this](const rx::Unit&) {
                PlaySound("ClickClip");
                // A click handler cannot await the open task, so it is handed to ForgetWithReport.
                if (windowService())
                    Core::DebugExtension::ForgetWithReport(windowService()->OpenFor(StickerStarsShopWindowData{}, "badge_click"));
            })
            .AddTo(collector());
    const StickerRedDotsHelper* dots = _stickerCollectionService ? _stickerCollectionService->redDotsHelper() : nullptr;
    // The tap above works without the helper; just the dot is left as the template has it.
    if (!dots) return;
    dots->isStarsShopRedDotNumber()
        .AsObservable()
        .Subscribe([this](const int32_t& count) {
            UI::RedNotifier* dot = _redDot.get();
            if (!dot) return;
            dot->Setup(count);
            dot->node().SetActive(count > 0);
        })
        .AddTo(collector());
}

} // namespace Orchardy::Scripts::Collections
