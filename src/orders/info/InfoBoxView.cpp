/*
 * Turns the merge field's state into one strip of text and buttons. Setup subscribes to the
 * focused, dragged and removed items; the first two lead to UpdateInfo, the removals to
 * HandleRemovedItem. Both paths first drop what the previous item left behind, its subscriptions,
 * listeners and visible buttons, and then build the strip anew. The builders fill _title and
 * _text, and SetText writes the two to the label. Button handlers hold the item weakly and pass
 * the action on to the item actions or the field service, whose state changes then come back
 * through the subscriptions.
 */
#include "orders/info/InfoBoxView.h"

#include "orders/hints/HintService.h"
#include "orders/info/BoxViewHelpers.h"
#include "orders/info/EnergyModeSwitchButton.h"
#include "orders/windows/ChestDropDetailsWindowData.h"
#include "orders/windows/ItemCategoryDetailsWindowData.h"
#include "orders/windows/QuestBoxDetailsWindowData.h"

#include "core/audio/AudioPaths.h"
#include "core/time/TimeConverter.h"
#include "core/time/TimerV2.h"
#include "data/localization/LocalizationUtils.h"
#include "merge_field/BoosterConfig.h"
#include "merge_field/ESelectionMode.h"
#include "merge_field/boosters/FieldItemActions.h"
#include "merge_field/discovery/IItemProgressServiceFacade.h"
#include "merge_field/model/BoosterFieldItem.h"
#include "merge_field/model/BrewSkipperBoosterFieldItem.h"
#include "merge_field/model/BubbleState.h"
#include "merge_field/model/ClonerBoosterFieldItem.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/GeneratorFieldItem.h"
#include "merge_field/model/IReadOnlyMergeFieldState.h"
#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_field/model/SplitterBoosterFieldItem.h"
#include "merge_field/production/GeneratorRules.h"
#include "merge_field/production/IQuestProductionContextService.h"
#include "merge_field/service/MergeFieldService.h"
#include "core/reporting/DebugExtension.h"
#include "ui/widgets/TimerView.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Orchardy::Scripts::Orders {

namespace {

using namespace MergeField;
using Clips = Core::Audio::AudioPaths::UIGroup;

// Serves both as the fallback for colours missing from the template and as the tint behind an
// ordinary item.
constexpr platform::Color kWhite{1, 1, 1, 1};

using BoxViewHelpers::FindOn;
using BoxViewHelpers::Localized;
using BoxViewHelpers::SetParentShown;

// These small helpers skip a null widget, so a template may leave out a button or label without
// each caller checking for it.
void SetShown(const platform::scene::Component* component, bool shown) {
    if (component) component->node().SetActive(shown);
}

void ClearListeners(platform::ui::Button* button) {
    if (button) button->onClick().RemoveAllListeners();
}

void SetLabel(platform::ui::Text* label, const std::string& text) {
    if (label) label->setText(text);
}

// The brew skipper's skip written as a countdown ("5:00").
std::string SkipTimeText(const BoosterConfig& config) {
    return Core::TimeConverter::ToCountdown(static_cast<int>(config.timeSkipSec));
}

// Adds this view's name for the shared helper, so a call site only has to say what was being done.
template <class F>
void Guarded(const char* what, F&& action) {
    BoxViewHelpers::Guarded("InfoBoxView", what, std::forward<F>(action));
}

} // namespace

// Only settings are read here; the nodes are looked up in Awake. A missing path becomes an empty
// string, a missing colour white and a missing icon scale 0.5.
InfoBoxView::InfoBoxView(platform::scene::ComponentSettings& s)
    : _infoPath(s.GetString("info", "")), _infoBoxImagePath(s.GetString("infoBoxImage", "")),
      _itemDetailsButtonPath(s.GetString("itemDetailsButton", "")), _removeItemButtonPath(s.GetString("removeItemButton", "")),
      _sellItemButtonPath(s.GetString("sellItemButton", "")), _undoRemoveButtonPath(s.GetString("undoRemoveButton", "")),
      _undoSellButtonPath(s.GetString("undoSellButton", "")), _skipCooldownButtonPath(s.GetString("skipCooldownButton", "")),
      _bubbleSellButtonPath(s.GetString("bubbleSellButton", "")), _bubbleBuyButtonPath(s.GetString("bubbleBuyButton", "")),
      _energyModeButtonPath(s.GetString("energyModeButton", "")), _cooldownTimerPath(s.GetString("cooldownTimer", "")),
      _bubbleTimerPath(s.GetString("bubbleTimer", "")), _selectedItemIconPath(s.GetString("selectedItemIcon", "")),
      _priceViewPath(s.GetString("priceView", "")), _skipPriceViewPath(s.GetString("skipPriceView", "")),
      _undoPriceViewPath(s.GetString("undoPriceView", "")), _bubblePriceViewPath(s.GetString("bubblePriceView", "")),
      _titleStyle(s.GetString("titleStyle", "")), _defaultInfoStyle(s.GetString("defaultInfoStyle", "")),
      _undoInfoStyle(s.GetString("undoInfoStyle", "")), _energyBoostTitleStyle(s.GetString("energyBoostTitleStyle", "")),
      _energyBoostInfoStyle(s.GetString("energyBoostInfoStyle", "")), _defaultColor(s.GetColor("defaultColor", kWhite)),
      _energyBoostColor(s.GetColor("energyBoostColor", kWhite)), _iconScaleFactor(s.GetFloat("iconScaleFactor", 0.5f)) {}

InfoBoxView::~InfoBoxView() = default;

// Finds every widget once and keeps raw pointers to them. Only a missing info label is logged; the
// other widgets may be null and are checked where they are used.
void InfoBoxView::Awake() {
    InnerView::Awake();
    platform::scene::Node& root = node();
    _info = FindOn<platform::ui::Text>(root, _infoPath);
    _infoBoxImage = FindOn<platform::ui::Image>(root, _infoBoxImagePath);
    _itemDetailsButton = FindOn<platform::ui::Button>(root, _itemDetailsButtonPath);
    _removeItemButton = FindOn<platform::ui::Button>(root, _removeItemButtonPath);
    _sellItemButton = FindOn<platform::ui::Button>(root, _sellItemButtonPath);
    _undoRemoveButton = FindOn<platform::ui::Button>(root, _undoRemoveButtonPath);
    _undoSellButton = FindOn<platform::ui::Button>(root, _undoSellButtonPath);
    _skipCooldownButton = FindOn<platform::ui::Button>(root, _skipCooldownButtonPath);
    _bubbleSellButton = FindOn<platform::ui::Button>(root, _bubbleSellButtonPath);
    _bubbleBuyButton = FindOn<platform::ui::Button>(root, _bubbleBuyButtonPath);
    _energyModeButton = FindOn<EnergyModeSwitchButton>(root, _energyModeButtonPath);
    _cooldownTimer = FindOn<Core::TimerView>(root, _cooldownTimerPath);
    _bubbleTimer = FindOn<Core::TimerView>(root, _bubbleTimerPath);
    _selectedItemIcon = FindOn<platform::ui::Image>(root, _selectedItemIconPath);
    _priceView = FindOn<platform::ui::Text>(root, _priceViewPath);
    _skipPriceView = FindOn<platform::ui::Text>(root, _skipPriceViewPath);
    _undoPriceView = FindOn<platform::ui::Text>(root, _undoPriceViewPath);
    _bubblePriceView = FindOn<platform::ui::Text>(root, _bubblePriceViewPath);
    if (!_info) platform::Log::Error("[InfoBoxView] {}: no label at \"{}\"", root.path(), _infoPath);
    // Both timers need the converter before their first Setup with a running time, so it is set
    // here once and not for each item.
    for (Core::TimerView* timer : {_cooldownTimer, _bubbleTimer})
        if (timer) timer->SetConvertor(&InfoBoxView::TimerToString);
}

// Must come before Setup, which subscribes through _fieldState. The dependencies are copied as
// plain pointers, so the services behind them have to outlive the box.
void InfoBoxView::Construct(Dependencies dependencies) {
    _d = dependencies;
    _fieldState = _d.mergeFieldService ? &_d.mergeFieldService->fieldState() : nullptr;
    if (_d.hintService) _d.hintService->CreateHintsFor<InfoBoxView>({this});
}

// Gives null when the template has no skip button, so the hint that points at it must check.
platform::scene::Node* InfoBoxView::skipCooldownTransform() const {
    return _skipCooldownButton ? &_skipCooldownButton->node() : nullptr;
}

// These subscriptions last as long as the view's own collector, unlike those in _perItemCollector,
// which end with each change of item.
void InfoBoxView::Setup() {
    InnerView::Setup();
    if (!_fieldState) {
        platform::Log::Error("[InfoBoxView] {}: set up without a field service", node().path());
        return;
    }
    const IReadOnlyMergeFieldState& state = *_fieldState;
    collector().Add(state.focusedItemRx().Subscribe([this](const std::shared_ptr<FieldItem>& item) { UpdateInfo(item, true); }));
    // A dragged item takes over the strip without its sell, remove or bubble actions. When the
    // drag ends the value becomes null, and the strip returns to the focused item with actions
    // allowed, or to the standing hint if nothing is focused.
    collector().Add(state.trackedMovingItemRx().Subscribe([this](const std::shared_ptr<FieldItem>& item) {
        if (item)
            UpdateInfo(item, false);
        else
            UpdateInfo(_fieldState->focusedItemRx().Value(), true);
    }));
    // The four removal streams carry the same kind of value and differ only in the stream they
    // come from, so the cause is bound in here for each subscription.
    const auto removal = [this](EItemRemoveCause cause) {
        return [this, cause](const std::shared_ptr<FieldItem>& item) { HandleRemovedItem(item, cause); };
    };
    collector().Add(state.soldItemRx().Subscribe(removal(EItemRemoveCause::Sold)));
    collector().Add(state.removedItemRx().Subscribe(removal(EItemRemoveCause::Removed)));
    collector().Add(state.fedToFlaskItemRx().Subscribe(removal(EItemRemoveCause::FedToFlask)));
    collector().Add(state.grindedItemRx().Subscribe(removal(EItemRemoveCause::Grinded)));
}

// An empty textStyle leaves the second line without a style tag, so it takes the label's own look.
// The title is wrapped in a tag even when its style name is empty. Neither string is escaped,
// which lets callers put nested style tags into the text.
std::string InfoBoxView::ComposeText(const std::string& titleStyle, const std::string& title, const std::string& textStyle,
                                     const std::string& text) {
    if (textStyle.empty()) return "<style=" + titleStyle + ">" + title + "</style>\n" + text;
    return "<style=" + titleStyle + ">" + title + "</style>\n<style=" + textStyle + ">" + text + "</style>";
}

std::string InfoBoxView::TimerToString(Core::TimeSpan left) {
    return "<sprite name=\"time\">" + Core::TimeConverter::ToCountdown(left);
}

// Amounts of 1 and below take the singular, so 0 and 1 give "gem" and 2 gives "gems"; energy has
// one form for both. A new currency category needs a line here, or showing its items ends in the
// exception.
std::string InfoBoxView::CurrencyUnit(const std::string& categoryId, int32_t amount) {
    const bool one = amount <= 1;
    if (categoryId == "GemCurrency") return one ? "gem" : "gems";
    if (categoryId == "EnergyCurrency") return "energy";
    if (categoryId == "CoinCurrency") return one ? "coin" : "coins";
    if (categoryId == "VitrageCurrency") return one ? "vitrage shard" : "vitrage shards";
    throw std::out_of_range("no currency unit for the category " + categoryId);
}

// Composes from the _title and _text fields, so both must be set before the call. Changing them
// later does not alter the label until this runs again.
void InfoBoxView::SetText(const std::string& titleStyle, const std::string& textStyle) {
    SetLabel(_info, ComposeText(titleStyle, _title, textStyle, _text));
}

void InfoBoxView::Tint(platform::Color color) {
    if (_infoBoxImage) _infoBoxImage->setColor(color);
}

// Adds to the listeners already there and replaces none. That works because the two reset methods
// clear the buttons before a new item is set up; without that, one press would act on the earlier
// item too.
void InfoBoxView::OnClick(platform::ui::Button* button, std::function<void()> action) {
    if (button) button->onClick().AddListener(std::move(action));
}

void InfoBoxView::ResetDetailsButton() {
    SetShown(_itemDetailsButton, false);
    SetParentShown(_itemDetailsButton, false);
    ClearListeners(_itemDetailsButton);
}

// Brings every action button back to hidden and without listeners, so the builders only need to
// switch on what the new item allows.
void InfoBoxView::ResetActionButtons() {
    for (platform::ui::Button* button : {_removeItemButton, _sellItemButton, _skipCooldownButton, _undoRemoveButton,
                                         _undoSellButton, _bubbleSellButton, _bubbleBuyButton}) {
        SetShown(button, false);
        ClearListeners(button);
    }
    SetShown(_bubbleTimer, false);
    // The switch button removes its own click listener through Dispose, as it keeps the listener's
    // id itself. SetupGeneratorState hooks it again with Setup when the next generator allows it.
    if (_energyModeButton) {
        SetShown(_energyModeButton, false);
        _energyModeButton->Dispose();
    }
    // Paired buttons share a parent: hiding one of each pair hides both.
    SetParentShown(_removeItemButton, false);
    SetParentShown(_undoSellButton, false);
    SetParentShown(_bubbleBuyButton, false);
    SetParentShown(_energyModeButton, false);
}

// Rebuilds the strip for an item, or for none when item is null. With isActionAllowed false the
// item is described but cannot be sold, removed or popped from here.
void InfoBoxView::UpdateInfo(const std::shared_ptr<FieldItem>& item, bool isActionAllowed) {
    // Goes first, so that no callback of the previous item, such as the end of its cooldown, can
    // write into the strip once it shows another one.
    _perItemCollector.Clear();
    // The icon belongs to the undo strip alone, and this is the place that hides it again.
    if (_selectedItemIcon) SetParentShown(_selectedItemIcon, false);
    ResetDetailsButton();
    ResetActionButtons();
    // The boost text is shown only after a press made for the current generator, so each new item
    // starts with its ordinary text.
    _isEnergyModeSwitchedOnce = false;
    if (!item) {
        ShowEmpty();
        return;
    }
    Guarded("showing an item", [&] { ShowItemInfoBoxFor(item, isActionAllowed); });
}

// With _text empty the composed label is the title followed by a line break and nothing more.
void InfoBoxView::ShowEmpty() {
    Tint(_defaultColor);
    _title = kEmptyTitle;
    _text.clear();
    SetText(_defaultInfoStyle, "");
}

// With a localized name "Mint", the level word "Lvl" and level 4 the title reads "Mint (Lvl 4)".
std::string InfoBoxView::ItemTitle(const FieldItem& item) const {
    const ItemDescriptor& descriptor = item.descriptor();
    // A no-break space keeps "(Lvl 4)" on one line when the title wraps.
    return fmt::format("{0} ({1}\u00A0{2})", Localized(descriptor.localizationKey), Localized("id_level_short"), descriptor.lvl);
}

// Without the progress service nothing counts as sellable.
bool InfoBoxView::IsSellable(const FieldItem& item) const {
    return _d.itemProgressService && _d.itemProgressService->IsSellable(item.descriptor());
}

// Sets the parts common to all kinds first, then lets the branch for the item's type fill _text,
// and writes the label last. An exception in a branch skips that last step and reaches the Guarded
// call in UpdateInfo.
void InfoBoxView::ShowItemInfoBoxFor(const std::shared_ptr<FieldItem>& item, bool isActionAllowed) {
    ShowDetailsButtonFor(item);
    Tint(kWhite);
    _title = ItemTitle(*item);
    std::string titleStyle = _titleStyle;
    std::string textStyle;
    switch (item->descriptor().type) {
    case EItemType::Booster: ShowBoosterText(*item, isActionAllowed); break;
    case EItemType::Currency: ShowCurrencyText(*item); break;
    case EItemType::Generator:
        if (auto generator = std::dynamic_pointer_cast<GeneratorFieldItem>(item)) {
            SetupGeneratorState(generator);
            // The generator refresh has composed with the styles of its state; they stay.
            return;
        }
        // Reached when an item is typed as a generator but is not a GeneratorFieldItem: it has no
        // cooldown or energy mode to show, so it gets only its title and, if allowed, the sell
        // option.
        _text.clear();
        if (isActionAllowed && IsSellable(*item)) SetupSellOption(item);
        break;
    default: ShowPlainItem(item, isActionAllowed); break;
    }
    if (item->descriptor().type == EItemType::Booster && isActionAllowed) SetupSellOption(item);
    SetText(titleStyle, textStyle);
}

// Builds the text from two parts: the merge hint by level and, only for a working booster, what a
// double tap does. A working splitter at its top level reads "This booster is MAX level. Double
// tap to activate Splitter."
void InfoBoxView::ShowBoosterText(const FieldItem& item, bool) {
    _text = item.descriptor().isLvlMax ? "This booster is MAX level." : "Merge to reach next level.";
    const auto* booster = dynamic_cast<const BoosterFieldItem*>(&item);
    if (!booster || !booster->isWorking()) return;
    if (dynamic_cast<const SplitterBoosterFieldItem*>(booster))
        _text += " Double tap to activate Splitter.";
    else if (dynamic_cast<const ClonerBoosterFieldItem*>(booster))
        _text += " Double tap to activate Cloner.";
    else if (dynamic_cast<const BrewSkipperBoosterFieldItem*>(booster))
        _text += " Double tap to skip brewing time by <style=" + _titleStyle + ">" + SkipTimeText(booster->config()) + "</style>.";
    else
        _text += " Double tap to activate booster.";
}

// The amount comes from the item's config and is 0 when the config or its data is missing. The
// unit is worked out before _text is touched, so an unknown category throws with the old text
// still in place. An amount of 5 in "CoinCurrency" ends in "collect 5 coins."
void InfoBoxView::ShowCurrencyText(const FieldItem& item) {
    const ItemDescriptor& descriptor = item.descriptor();
    const ItemConfig* config = _d.mergeFieldConfig ? _d.mergeFieldConfig->TryGetItemConfig(descriptor.id) : nullptr;
    const int32_t amount = config && config->data ? config->data->amount : 0;
    const std::string unit = CurrencyUnit(descriptor.categoryId, amount);
    _text = descriptor.isLvlMax ? "This item is MAX level." : "Merge to raise the reward.";
    _text += fmt::format(" Double tap to collect <style={0}>{1}</style> {2}.", _titleStyle, amount, unit);
}

// Covers the types without a branch of their own. The full hint is kept in itemText as well,
// because the bubble handler needs it again after _text has been replaced.
void InfoBoxView::ShowPlainItem(const std::shared_ptr<FieldItem>& item, bool isActionAllowed) {
    const ItemDescriptor& descriptor = item->descriptor();
    std::string itemText = descriptor.isLvlMax ? "This item is MAX level." : "Merge to reach next level.";
    if (descriptor.categoryId == "PyroCharcoalItem") itemText += "\nDrag this to Pyro to feed him";
    _text = itemText;
    if (!isActionAllowed) return;
    // A bubbled item gets the bubble's buttons in place of the ordinary sell option, so this check
    // has to come before IsSellable.
    if (item->isBubbled()) {
        SetupBubble(item, itemText);
        return;
    }
    if (IsSellable(*item)) SetupSellOption(item);
}

// Offers one of two actions, chosen by the category's lowest selling level. The parent is shown
// first because the sell and remove buttons both sit inside it.
void InfoBoxView::SetupSellOption(const std::shared_ptr<FieldItem>& item) {
    if (!_d.mergeFieldConfig) return;
    SetParentShown(_sellItemButton, true);
    const ItemCategoryConfig& category = _d.mergeFieldConfig->GetItemCategoryConfig(item->descriptor().categoryId);
    const int32_t lvl = item->descriptor().lvl;
    // Held weakly so that a listener left on the button does not keep a removed item alive. If the
    // item is gone by the time of the press, the action is skipped.
    std::weak_ptr<FieldItem> weak = item;
    // With allowToSellFromTier at 4, an item of level 3 can only be removed, while one of level 4
    // is sold. A price of 12 is shown as "+12".
    if (lvl < category.allowToSellFromTier) {
        SetShown(_removeItemButton, true);
        OnClick(_removeItemButton, [this, weak] {
            PlaySound(Clips::ClickClip);
            if (auto held = weak.lock(); held && _d.itemActions) _d.itemActions->Remove(held, true);
        });
        return;
    }
    SetShown(_sellItemButton, true);
    SetLabel(_priceView, "+" + std::to_string(category.EvaluateSellPrice(lvl)));
    OnClick(_sellItemButton, [this, weak] {
        PlaySound(Core::Audio::AudioPaths::MergeGroup::SellMoneyClip);
        if (auto held = weak.lock(); held && _d.itemActions) _d.itemActions->Sell(held);
    });
}

// Called only for a bubbled item whose actions are allowed. The price label falls back to 0 when
// the item has no config data.
void InfoBoxView::SetupBubble(const std::shared_ptr<FieldItem>& item, const std::string& itemText) {
    BubbleState* bubble = item->bubbleState();
    if (!bubble) return;
    // Keeps the two buttons, the timer and _text in step with the bubble. The subscription sits in
    // the per-item collector, so it ends when the strip moves on to another item.
    _perItemCollector.Add(bubble->isBubbledRx().Subscribe([this, itemText](const bool& bubbled) {
        SetParentShown(_bubbleSellButton, bubbled);
        SetShown(_bubbleSellButton, bubbled);
        SetShown(_bubbleBuyButton, bubbled);
        SetShown(_bubbleTimer, bubbled);
        _text = bubbled ? "Pop the bubble to get this bonus." : itemText;
    }));
    if (_bubbleTimer) _bubbleTimer->Setup(bubble->timer());
    const ItemConfig* config = _d.mergeFieldConfig ? _d.mergeFieldConfig->TryGetItemConfig(item->descriptor().id) : nullptr;
    SetLabel(_bubblePriceView, std::to_string(config && config->data ? config->data->bubblePopCost : 0));
    std::weak_ptr<FieldItem> weak = item;
    OnClick(_bubbleBuyButton, [this, weak] {
        if (auto held = weak.lock(); held && _d.itemActions) _d.itemActions->TryPopBubble(held);
    });
    OnClick(_bubbleSellButton, [this, weak] {
        if (auto held = weak.lock(); held && _d.itemActions) _d.itemActions->SellBubble(held);
    });
}

// Needs both the generator's own permission and the unlocked feature; without the rules object the
// answer is no.
bool InfoBoxView::IsEnergyModeAvailable(const GeneratorFieldItem& generator) const {
    return generator.config().isAllowEnergyCostModifier && _d.generatorRules && _d.generatorRules->isEnergyModeUnlocked();
}

// Connects one generator to the strip: its cooldown, its skip price and, where available, the
// energy switch. The label is written by RefreshGeneratorInfo, which the callbacks run again on
// each change.
void InfoBoxView::SetupGeneratorState(const std::shared_ptr<GeneratorFieldItem>& generator) {
    std::weak_ptr<GeneratorFieldItem> weak = generator;
    // For a generator without the energy mode no direct refresh follows below, so its first text
    // depends on this subscription delivering the current value at once.
    _perItemCollector.Add(generator->cooldown().isRunningRx().Subscribe([this, weak](const bool&) {
        if (auto held = weak.lock()) Guarded("refreshing a generator", [&] { RefreshGeneratorInfo(held); });
    }));
    _perItemCollector.Add(generator->skipCostLeft().Subscribe(
        [this](const int32_t& cost) { SetLabel(_skipPriceView, std::to_string(cost)); }));
    OnClick(_skipCooldownButton, [this, weak] {
        // Tells the hint service about the press before the skip itself, and does so even if the
        // generator no longer exists.
        if (_d.hintService) _d.hintService->CooldownHint(true);
        if (auto held = weak.lock(); held && _d.itemActions) _d.itemActions->SkipCooldown(*held);
    });
    if (!IsEnergyModeAvailable(*generator) || !_energyModeButton) return;
    _energyModeButton->Setup(EnergyModeSwitchButtonData{_d.mergeFieldService});
    // The button's own Setup shows it; the refresh decides.
    RefreshGeneratorInfo(generator);
    // The flag has to be set before the refresh, which otherwise would write the ordinary text
    // again. The button raises this event after storing the new mode, so the refresh reads the
    // value just chosen.
    _perItemCollector.Add(_energyModeButton->onEnergyModeSwitched().Subscribe([this, weak](const rx::Unit&) {
        _isEnergyModeSwitchedOnce = true;
        if (auto held = weak.lock()) Guarded("switching the energy mode", [&] { RefreshGeneratorInfo(held); });
    }));
}

// Chooses between two texts. A running cooldown, or a generator whose mode has not been switched
// since it was shown, gets the ordinary level text; otherwise the text names the current mode.
// After a switch to mode 1, a cooldown brings back the ordinary text while it runs, and its end
// shows "Power Boost" again.
void InfoBoxView::RefreshGeneratorInfo(const std::shared_ptr<GeneratorFieldItem>& generator) {
    const bool running = generator->cooldown().isRunningRx().Value();
    const bool modeAvailable = IsEnergyModeAvailable(*generator) && _energyModeButton;
    SetShown(_skipCooldownButton, running);
    SetParentShown(_skipCooldownButton, running);
    SetShown(_energyModeButton, !running && modeAvailable);
    SetParentShown(_energyModeButton, !running && modeAvailable);
    if (running || !_isEnergyModeSwitchedOnce) {
        if (_cooldownTimer && running) _cooldownTimer->Setup(generator->cooldown());
        _title = ItemTitle(*generator);
        _text = generator->descriptor().isLvlMax ? "This generator is MAX level." : "Merge to reach next level.";
        _text += " Double tap to produce ingredient.";
        Tint(kWhite);
        SetText(_titleStyle, "");
        return;
    }
    // The service cannot be null here: this point needs _isEnergyModeSwitchedOnce, which only the
    // switch event sets, and the button raises that event only when it has a service.
    const auto mode = static_cast<int>(_d.mergeFieldService->energySpendMode().Value());
    switch (mode) {
    case 0:
        _title = "Power Boost Off";
        _text.clear();
        Tint(kWhite);
        break;
    case 1:
        _title = "Power Boost";
        _text = "Produce will now spawn HIGHER LEVEL items.";
        Tint(_energyBoostColor);
        break;
    case 2:
        _title = "Max Boost";
        _text = "Produce will now spawn HIGHER LEVEL items.";
        Tint(_energyBoostColor);
        break;
    // A new mode value needs a case here as well as a higher kModeCount in the button, or
    // switching to it throws.
    default: throw std::out_of_range("energySpendMode " + std::to_string(mode));
    }
    SetText(_energyBoostTitleStyle, _energyBoostInfoStyle);
}

// Available for every item shown, dragged ones included, as it does not depend on isActionAllowed.
void InfoBoxView::ShowDetailsButtonFor(const std::shared_ptr<FieldItem>& item) {
    SetShown(_itemDetailsButton, true);
    SetParentShown(_itemDetailsButton, true);
    std::weak_ptr<FieldItem> weak = item;
    OnClick(_itemDetailsButton, [this, weak] {
        if (auto held = weak.lock()) OpenDetails(held);
    });
}

// Picks the window by the kind of item: generators in OrdersHelper or QuestHelper mode have
// windows of their own, and everything else opens the category window by item id. The click sounds
// even when there is no window service.
void InfoBoxView::OpenDetails(const std::shared_ptr<FieldItem>& item) {
    PlaySound(Clips::ClickClip);
    if (!windowService()) {
        platform::Log::Warning("[InfoBoxView] no window service; the details of {} stay closed", item->descriptor().id);
        return;
    }
    if (const auto* generator = dynamic_cast<const GeneratorFieldItem*>(item.get())) {
        const GeneratorConfig& config = generator->config();
        if (config.selectionMode == ESelectionMode::OrdersHelper) {
            Core::DebugExtension::ForgetWithReport(windowService()->OpenFor(ChestDropDetailsWindowData(config, false), "unknown"));
            return;
        }
        if (config.selectionMode == ESelectionMode::QuestHelper) {
            // The quest hint is optional: without the production context the window is opened with
            // an empty one.
            auto hint = _d.questProductionContext ? _d.questProductionContext->CurrentHint() : std::nullopt;
            Core::DebugExtension::ForgetWithReport(
                windowService()->OpenFor(QuestBoxDetailsWindowData(config, generator->charges(), std::move(hint)), "unknown"));
            return;
        }
    }
    Core::DebugExtension::ForgetWithReport(
        windowService()->OpenFor(ItemCategoryDetailsWindowData(item->descriptor().id), "unknown"));
}

// Shows the picture of the item that has just left. The lookup goes by category and then by level
// within it, since the item itself carries only its descriptor.
void InfoBoxView::ShowItemIcon(const FieldItem& item) {
    if (!_selectedItemIcon || !_d.mergeFieldConfig) return;
    SetParentShown(_selectedItemIcon, true);
    const ItemCategoryConfig& category = _d.mergeFieldConfig->GetItemCategoryConfig(item.descriptor().categoryId);
    const ItemConfig& config = category[item.descriptor().lvl];
    const platform::render::Sprite* sprite = _d.sprites ? _d.sprites->FindSprite(config.sprite) : nullptr;
    if (sprite) _selectedItemIcon->setSprite(sprite);
    const platform::Vector3 scale = config.EvaluateContentDerivedScaleForUi(sprite);
    // Only width and height are reduced. With a factor of 0.5, a scale of (0.8, 0.8, 1) becomes
    // (0.4, 0.4, 1).
    _selectedItemIcon->node().setLocalScale({scale.x * _iconScaleFactor, scale.y * _iconScaleFactor, scale.z});
}

// Turns the strip into the undo strip of the item that left, with a title and a button that depend
// on the cause.
void InfoBoxView::HandleRemovedItem(const std::shared_ptr<FieldItem>& item, EItemRemoveCause cause) {
    // A null value, or an item with the mortar tutorial's tag, offers no undo. A focused item
    // keeps its strip in that case; only with nothing focused is the standing hint drawn again.
    if (!item || item->tag == FieldItemActions::kMortarTutorialTag) {
        if (!_fieldState->focusedItemRx().Value()) UpdateInfo(nullptr, true);
        return;
    }
    // Cuts the link to the item shown before, whose cooldown or bubble could otherwise overwrite
    // the undo strip.
    _perItemCollector.Clear();
    ResetDetailsButton();
    ResetActionButtons();
    Guarded("showing the undo strip", [&] {
        ShowItemIcon(*item);
        Tint(_defaultColor);
        // The remove variant of the button serves three of the causes; only a sale switches to the
        // one with a price.
        platform::ui::Button* undo = _undoRemoveButton;
        switch (cause) {
        case EItemRemoveCause::Sold: {
            _title = "Sold!";
            undo = _undoSellButton;
            const ItemCategoryConfig& category = _d.mergeFieldConfig->GetItemCategoryConfig(item->descriptor().categoryId);
            // Uses the same formula as the sell button, but without the plus sign: an item sold
            // for "+12" shows "12" here.
            SetLabel(_undoPriceView, std::to_string(category.EvaluateSellPrice(item->descriptor().lvl)));
            break;
        }
        case EItemRemoveCause::Removed: _title = "Removed!"; break;
        case EItemRemoveCause::FedToFlask: _title = "Fed to Flask!"; break;
        case EItemRemoveCause::Grinded: _title = "Grinded!"; break;
        default: throw std::out_of_range("removeCause " + std::to_string(static_cast<int>(cause)));
        }
        SetParentShown(undo, true);
        SetShown(undo, true);
        // Captures no item: the field service itself decides what its Undo brings back.
        OnClick(undo, [this] {
            PlaySound(Clips::ClickClip);
            if (_d.mergeFieldService) _d.mergeFieldService->Undo();
        });
        _text.clear();
        SetText(_undoInfoStyle, "");
    });
}

} // namespace Orchardy::Scripts::Orders
