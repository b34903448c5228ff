/*
 * Draws one item level as unknown, known or waiting for its reward, and carries a tap on the
 * reward through to the grant, the gem flight and the owner's callback. Setup picks the look from
 * the item state and hooks up clicks and counts; it works on the references that Awake finds, so
 * Awake has to run first. Subscriptions go to the view's collector, while the claim runs as a
 * coroutine that can outlast the slot and so carries its own copy of the data. The simple slot
 * draws a picture and a state handed to it, with no services or clicks.
 */
#include "progress/collections/ItemSlotView.h"

#include "progress/collections/CategorySectionView.h"

#include "analytics/messages/CollectionsRewardClaimAnalyticMessage.h"
#include "merge_field/discovery/IItemState.h"
#include "merge_field/discovery/ItemProgressServiceFacade.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "orders/windows/ItemCategoryDetailsWindowData.h"
#include "rewards/flights/FieldCollectablesAnimationConfig.h"
#include "rewards/flights/FlightIcon.h"
#include "rewards/grant/GrantRewardAnchorViewExtensions.h"
#include "rewards/records/ERewardType.h"
#include "rewards/service/IGrantRewardService.h"
#include "ui/collect/CollectCurrencyAnimator.h"
#include "core/reporting/DebugExtension.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace Orchardy::Scripts::Progress {

using MergeField::EItemState;
using MergeField::HasFlag;

namespace {

// Gives null without a UI system, without a sprite source, or for an empty name. Callers differ on
// null: the icon is set to it, while backgrounds keep the sprite they have.
const platform::render::Sprite* UiSprite(const std::string& name) {
    const auto* ui = platform::ui::UiSystem::Current();
    const auto* sprites = ui ? ui->sprites() : nullptr;
    return sprites && !name.empty() ? sprites->FindSprite(name) : nullptr;
}

// A Node pointer picks this overload over the template below, which goes through the component's
// node. Both skip null, so parts a template lacks need no check at the call.
void SetActive(platform::scene::Node* node, bool active) {
    if (node) node->SetActive(active);
}
template <class T>
void SetActive(T* component, bool active) {
    if (component) component->node().SetActive(active);
}

constexpr platform::Color kSolid{1, 1, 1, 1};
constexpr platform::Color kSemitransparent{1, 1, 1, 0.3f};

} // namespace

platform::Vector3 CentreOfWorldRect(const platform::scene::Node& node) { return Rewards::FlightStartOf(node); }

// Only reads names and paths. An absent setting becomes an empty string or a default colour, and
// nodes are looked up later, in Awake.
ItemSlotView::ItemSlotView(platform::scene::ComponentSettings& settings)
    : _itemIconPath(settings.GetString("itemIcon", "")),
      _counterPath(settings.GetString("counter", "")),
      _counterTextPath(settings.GetString("counterText", "")),
      _counterButtonPath(settings.GetString("counterButton", "")),
      _defaultBgImagePath(settings.GetString("defaultBgImage", "")),
      _unknownBgImagePath(settings.GetString("unknownBgImage", "")),
      _infoButtonPath(settings.GetString("infoButton", "")),
      _rewardButtonPath(settings.GetString("rewardButton", "")),
      _bgDefault(settings.GetString("bgDefault", "")),
      _bgSelected(settings.GetString("bgSelected", "")),
      _bgReward(settings.GetString("bgReward", "")),
      _solidColor(settings.GetColor("solidColor", kSolid)),
      _semitransparentColor(settings.GetColor("semitransparentColor", kSemitransparent)) {}

// Defined here because the header only forward-declares the types its unique_ptr members hold, and
// deleting them needs the full types. Members go in reverse order of declaration, so the animator
// goes before the random source and the config it was built with.
ItemSlotView::~ItemSlotView() = default;

void ItemSlotView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    _broker = resolver.Resolve<rx::MessageBroker>();
}

void ItemSlotView::Awake() {
    InnerView::Awake();
    _itemIcon = platform::scene::FindComponentAt<platform::ui::Image>(node(), _itemIconPath);
    // An empty path means the template has no counter: the lookup is skipped and _counter stays
    // null.
    _counter = _counterPath.empty() ? nullptr : node().Find(_counterPath);
    _counterText = platform::scene::FindComponentAt<platform::ui::Text>(node(), _counterTextPath);
    _counterButton = platform::scene::FindComponentAt<platform::ui::Button>(node(), _counterButtonPath);
    _defaultBgImage = platform::scene::FindComponentAt<platform::ui::Image>(node(), _defaultBgImagePath);
    _unknownBgImage = platform::scene::FindComponentAt<platform::ui::Image>(node(), _unknownBgImagePath);
    _infoButton = platform::scene::FindComponentAt<platform::ui::Button>(node(), _infoButtonPath);
    _rewardButton = platform::scene::FindComponentAt<platform::ui::Button>(node(), _rewardButtonPath);
}

void ItemSlotView::OnDestroy() {
    _rewardJump.Kill();
    // The animator exists only if Setup was given both a config and a parent for the flights.
    if (_currencyAnimator) _currencyAnimator->CancelAndDisposeAnimations();
    InnerView::OnDestroy();
}

// The base call comes first because SetupInfoButton takes the item id from _data, not from the
// argument. A null item state counts as unknown.
void ItemSlotView::Setup(const ItemSlotViewData& data) {
    InnerView::Setup(data);
    // The count starts hidden and appears only when SetupCounter receives a total of at least 1,
    // so a slot in another mode never shows it.
    HideCount();
    if (data.mergeFieldConfig && data.rewardAnimationParent) {
        _collectablesConfig = std::make_unique<Rewards::FieldCollectablesAnimationConfig>(*data.mergeFieldConfig);
        _currencyAnimator = std::make_unique<UI::CollectCurrencyAnimator<platform::ui::Image>>(
            *_collectablesConfig, data.rewardAnimationParent, _random);
    }
    const MergeField::IItemState* state = data.itemState;
    if (state && (state->isDiscovered() || state->isUnlocked())) SetupKnown(data);
    else SetupUnknown();
}

// Also the fallback of SetupKnown when the item has no config. It switches off the parts a known
// item may show, since an earlier Setup may have left them on.
void ItemSlotView::SetupUnknown() {
    SetActive(_defaultBgImage.get(), false);
    SetActive(_itemIcon.get(), false);
    SetActive(_infoButton.get(), false);
    SetActive(_rewardButton.get(), false);
    SetActive(_unknownBgImage.get(), true);
}

// Chooses between two looks: a waiting reward, which returns early, and the plain item with its
// info button and optional count.
void ItemSlotView::SetupKnown(const ItemSlotViewData& data) {
    const MergeField::ItemConfig* config = data.mergeFieldConfig ? data.mergeFieldConfig->TryGetItemConfig(data.itemId) : nullptr;
    if (!config) {
        platform::Log::Error("[ItemSlotView] no item config '{}'", data.itemId);
        SetupUnknown();
        return;
    }
    if (auto* icon = _itemIcon.get()) {
        icon->node().SetActive(true);
        icon->setSprite(UiSprite(config->sprite));
        // The caller has already made sure the item is discovered or unlocked, so not unlocked
        // means discovered only, and the picture is drawn faint.
        icon->setColor(data.itemState->isUnlocked() ? _solidColor : _semitransparentColor);
    }
    SetActive(_unknownBgImage.get(), false);
    SetActive(_defaultBgImage.get(), true);

    const bool rewardsOn = data.itemProgressService && data.itemProgressService->rewardsEnabled();
    // All three must hold: a reward waiting, rewards switched on in the service, and a reward
    // button in this template. Without a progress service rewards count as off, and the slot falls
    // through to the plain look.
    if (data.itemState->isRewardAvailable() && rewardsOn && _rewardButton) {
        // The hidden icon keeps the sprite set above, so ClaimItem only has to switch it on and
        // recolour it.
        SetActive(_itemIcon.get(), false);
        SetActive(_infoButton.get(), false);
        SetBackground(_bgReward);
        platform::ui::Button* reward = _rewardButton.get();
        reward->node().SetActive(true);
        // Handlers from an earlier Setup are dropped first, and First() lets a single click
        // through, so a quick second tap does not start another claim.
        reward->onClick().RemoveAllListeners();
        reward->OnClickAsObservable()
            .First()
            .Subscribe([this](const rx::Unit&) {
                if (!_data) return;
                Core::DebugExtension::ForgetWithReport(ClaimItem(this, *_data));
            })
            .AddTo(collector());
        // Kept in a member so that both ClaimItem and OnDestroy can stop it.
        _rewardJump = CategorySectionView::RewardJump(reward->node());
        return;
    }
    SetActive(_rewardButton.get(), false);
    SetBackground(data.isSelected ? _bgSelected : _bgDefault);
    SetupInfoButton(config->descriptor);
    // SetupCounter uses the button without a null check and relies on this test.
    if (data.counterMode == EItemSlotCounterMode::Total && _counterText && _counterButton) SetupCounter(data);
}

// Used by SetupKnown and again by ClaimItem once the reward button is gone. The button is shown
// for generators only; for other types it is hidden and gets no handler.
void ItemSlotView::SetupInfoButton(const MergeField::ItemDescriptor& descriptor) {
    platform::ui::Button* info = _infoButton.get();
    if (!info) return;
    const bool generator = descriptor.type == MergeField::EItemType::Generator;
    info->node().SetActive(generator);
    if (!generator) return;
    info->onClick().RemoveAllListeners();
    // The id is copied when the handler is made, so the click does not depend on what _data holds
    // by then.
    info->OnClickAsObservable()
        .First()
        .Subscribe([this, id = _data ? _data->itemId : std::string()](const rx::Unit&) {
            const auto& windows = windowService();
            if (!windows) return;
            // A slot can itself sit in the item details window, so the open window is closed
            // before one is opened for this id.
            windows->CloseFor<Orders::ItemCategoryDetailsWindowData>("unknown");
            Core::DebugExtension::ForgetWithReport(windows->OpenFor(Orders::ItemCategoryDetailsWindowData(id), "unknown"));
        })
        .AddTo(collector());
}

void ItemSlotView::SetupCounter(const ItemSlotViewData& data) {
    platform::ui::Button* button = _counterButton.get();
    button->OnClickAsObservable()
        .First()
        .Subscribe([this](const rx::Unit&) {
            PlaySound("ClickClip");
            if (_data && _data->onCounterClicked) _data->onCounterClicked(_data->itemId);
        })
        .AddTo(collector());
    // Without the service no count ever arrives, and the counter stays hidden as Setup left it.
    if (!data.itemProgressService) return;
    data.itemProgressService->ObserveItemCounts(data.itemId)
        .Subscribe([this](const MergeField::ItemCounts& counts) {
            // The text shows the total, but the button follows the field count. With a total of 3
            // and a field count of 0 the text reads 3 and the button is off; with 2 on the field
            // it turns on, provided the owner gave a click callback.
            if (counts.total() < 1) {
                HideCount();
                return;
            }
            SetActive(_counter, true);
            if (auto* text = _counterText.get()) text->setText(std::to_string(counts.total()));
            if (auto* counterButton = _counterButton.get())
                counterButton->setInteractable(counts.field > 0 && _data && _data->onCounterClicked);
        })
        .AddTo(collector());
}

void ItemSlotView::HideCount() {
    // The text decides whether a template has a counter: without it, neither the counter node nor
    // its button is touched.
    if (!_counterText) return;
    SetActive(_counter, false);
    if (auto* button = _counterButton.get()) button->setInteractable(false);
}

void ItemSlotView::SetBackground(const std::string& sprite) {
    platform::ui::Image* background = _defaultBgImage.get();
    if (!background) return;
    // A name that is not found leaves the current picture in place and logs a warning; an empty
    // name leaves it silently.
    if (const platform::render::Sprite* found = UiSprite(sprite)) background->setSprite(found);
    else if (!sprite.empty()) platform::Log::Warning("[ItemSlotView] no background sprite '{}'", sprite);
}

// Static: the slot may go while the gem flies; nothing of it is read after the wait.
task::Task<void> ItemSlotView::ClaimItem(platform::scene::Ref<ItemSlotView> slot, ItemSlotViewData data) {
    ItemSlotView* self = slot.get();
    if (!self || !data.itemProgressService || !data.mergeFieldConfig) co_return;
    const MergeField::ItemConfig* config = data.mergeFieldConfig->TryGetItemConfig(data.itemId);
    if (!config) co_return;
    MergeField::ItemProgressServiceFacade::IterationCallback onAdded;
    // The reward is taken before the look changes or anything flies, so the grant does not hang on
    // the animation. onAdded goes in empty and is later called with the amount, whole or in steps.
    const int32_t amount = data.itemProgressService->CollectRewardForItem(config->descriptor, onAdded);

    self->_rewardJump.Kill(true);
    SetActive(self->_rewardButton.get(), false);
    if (auto* icon = self->_itemIcon.get()) {
        icon->node().SetActive(true);
        icon->setColor(self->_solidColor);
    }
    self->SetBackground(data.isSelected ? self->_bgSelected : self->_bgDefault);
    self->SetupInfoButton(config->descriptor);
    if (self->_broker)
        self->_broker->Publish(Analytics::AnalyticMessages::Global::CollectionsRewardClaimAnalyticMessage(
            config->descriptor.categoryId, config->descriptor.lvl));

    self->PlaySound("GemCollectClip");
    Rewards::IGrantRewardAnchor* anchor =
        data.grantRewardService ? data.grantRewardService->GetAnchorForReward(Rewards::ERewardType::GemCurrency) : nullptr;
    UI::ICurrencyView* counter = anchor ? Rewards::GrantRewardAnchorViewExtensions::FindCurrencyViewComponent(anchor) : nullptr;
    // Taken while the slot is known to exist, because self must not be used after the wait. The
    // flight gets the same token.
    const task::CancellationToken lifetime = self->lifetimeToken();
    if (!counter) {
        platform::Log::Warning("No ICurrencyView found for anchor {}. No animation.", "GemCurrency");
        // With no counter to fly to, the whole amount is reported at once: for 5 gems, a single
        // onAdded(5).
        if (onAdded) onAdded(amount);
    } else if (self->_currencyAnimator && amount > 0) {
        const MergeField::ItemConfig* gem = data.mergeFieldConfig->TryGetItemConfig("GemCurrency1");
        const platform::render::Sprite* sprite = gem ? UiSprite(gem->sprite) : nullptr;
        // Both callbacks hold copies, of the sprite pointer and of onAdded, and not the slot. Each
        // step the animator reports is passed on to onAdded.
        auto flight = self->_currencyAnimator->PlayFlyingCurrency(
            CentreOfWorldRect(self->node()), counter, amount, [sprite](platform::ui::Image* icon) { icon->setSprite(sprite); },
            0.0f, 2.0f, 1.0f, [onAdded](int step) { if (onAdded) onAdded(step); }, lifetime);
        co_await flight;
    }
    // The owner hears of the claim only if the slot is still there after the flight. The grant
    // itself stands either way.
    if (lifetime.IsCancellationRequested() || !slot.get()) co_return;
    if (data.onRewardCollected) data.onRewardCollected();
}

SimpleItemSlotView::SimpleItemSlotView(platform::scene::ComponentSettings& settings)
    : _itemIconPath(settings.GetString("itemIcon", "")),
      _defaultBgImagePath(settings.GetString("defaultBgImage", "")),
      _unknownBgImagePath(settings.GetString("unknownBgImage", "")),
      _bgDefault(settings.GetString("bgDefault", "")),
      _solidColor(settings.GetColor("solidColor", kSolid)),
      _semitransparentColor(settings.GetColor("semitransparentColor", kSemitransparent)) {}

void SimpleItemSlotView::Awake() {
    InnerView::Awake();
    _itemIcon = platform::scene::FindComponentAt<platform::ui::Image>(node(), _itemIconPath);
    _defaultBgImage = platform::scene::FindComponentAt<platform::ui::Image>(node(), _defaultBgImagePath);
    _unknownBgImage = platform::scene::FindComponentAt<platform::ui::Image>(node(), _unknownBgImagePath);
}

// The state is a set of flags, and either Discovered or Unlocked makes the item known. The sprite
// comes ready in the data, so no config is looked up.
void SimpleItemSlotView::Setup(const SimpleItemSlotViewData& data) {
    InnerView::Setup(data);
    const bool known = HasFlag(data.itemState, EItemState::Discovered) || HasFlag(data.itemState, EItemState::Unlocked);
    if (!known) {
        SetActive(_defaultBgImage.get(), false);
        SetActive(_itemIcon.get(), false);
        return;
    }
    if (auto* icon = _itemIcon.get()) {
        icon->node().SetActive(true);
        icon->setSprite(data.sprite);
        icon->setColor(HasFlag(data.itemState, EItemState::Unlocked) ? _solidColor : _semitransparentColor);
    }
    SetActive(_unknownBgImage.get(), false);
    if (auto* background = _defaultBgImage.get()) {
        background->node().SetActive(true);
        // A missing sprite leaves the template's own background, here without a warning.
        if (const platform::render::Sprite* found = UiSprite(_bgDefault)) background->setSprite(found);
    }
}

} // namespace Orchardy::Scripts::Progress
