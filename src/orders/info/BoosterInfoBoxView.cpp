/*
 * Turns a waiting booster into either a prompt for a target or a confirmation with an apply
 * button. Setup chooses what to follow: the active pot for a brew skipper, the field's focused
 * item for other boosters. Each update calls Reset first, then sets tint and text, and adds the
 * click action once there is a valid target. The collector holds the long-lived subscription,
 * while the craft event and order status have their own handles because they are replaced as pots
 * and brewings change.
 */
#include "orders/info/BoosterInfoBoxView.h"
#include "orders/info/BoxViewHelpers.h"

#include "core/audio/AudioPaths.h"
#include "core/time/TimeConverter.h"
#include "data/localization/LocalizationUtils.h"
#include "merge_field/BoosterConfig.h"
#include "merge_field/boosters/FieldBoosters.h"
#include "merge_field/model/BoosterFieldItem.h"
#include "merge_field/model/BrewSkipperBoosterFieldItem.h"
#include "merge_field/model/ClonerBoosterFieldItem.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/IReadOnlyMergeFieldState.h"
#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_field/model/SplitterBoosterFieldItem.h"
#include "merge_field/service/MergeFieldService.h"
#include "merge_screen/tools/pots/IPotTableService.h"
#include "merge_screen/tools/pots/PotData.h"
#include "merge_screen/tools/pots/PotionCraftEvent.h"
#include "orders/OrderData.h"
#include "core/reporting/DebugExtension.h"
#include "ui/views/TypeNames.h"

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
#include <typeindex>

namespace Orchardy::Scripts::Orders {

namespace {

using namespace MergeField;
using MergeScreen::Tools::PotData;

constexpr platform::Color kWhite{1, 1, 1, 1};

using BoxViewHelpers::FindOn;
using BoxViewHelpers::Localized;
using BoxViewHelpers::SetParentShown;

// typeid on a reference yields the runtime class, so error texts name the concrete item and not
// FieldItem.
std::string TypeNameOf(const FieldItem& item) { return Core::TypeNames::ClassName(std::type_index(typeid(item))); }

// A wrong booster for the box is a fault of the caller: the box reports it and shows nothing new.
template <class F>
void Guarded(const char* what, F&& action) {
    BoxViewHelpers::Guarded("BoosterInfoBoxView", what, std::forward<F>(action));
}

} // namespace

BoosterInfoBoxView::BoosterInfoBoxView(platform::scene::ComponentSettings& s)
    : _infoPath(s.GetString("info", "")), _infoBoxImagePath(s.GetString("infoBoxImage", "")),
      _applyButtonPath(s.GetString("applyButton", "")), _selectedItemIconPath(s.GetString("selectedItemIcon", "")),
      _titleStyle(s.GetString("titleStyle", "")), _defaultInfoStyle(s.GetString("defaultInfoStyle", "")),
      _defaultColor(s.GetColor("defaultColor", kWhite)), _iconScaleFactor(s.GetFloat("iconScaleFactor", 0.5f)) {}

BoosterInfoBoxView::~BoosterInfoBoxView() = default;

void BoosterInfoBoxView::Awake() {
    InnerView::Awake();
    _info = FindOn<platform::ui::Text>(node(), _infoPath);
    _infoBoxImage = FindOn<platform::ui::Image>(node(), _infoBoxImagePath);
    _applyButton = FindOn<platform::ui::Button>(node(), _applyButtonPath);
    _selectedItemIcon = FindOn<platform::ui::Image>(node(), _selectedItemIconPath);
    // Only a missing label is logged. The image, button and icon may be absent, and each use of
    // them checks for null.
    if (!_info) platform::Log::Error("[BoosterInfoBoxView] {}: no label at \"{}\"", node().path(), _infoPath);
}

void BoosterInfoBoxView::Construct(Dependencies dependencies) {
    _d = dependencies;
    // The state is taken from the service once, so this must run before Setup: with a null state,
    // Setup subscribes to nothing for a splitter or cloner.
    _mergeFieldState = _d.mergeFieldService ? &_d.mergeFieldService->fieldState() : nullptr;
}

void BoosterInfoBoxView::OnDisable() {
    // The collector goes first so that no further pot change can refill the two handles disposed
    // after it. The callbacks capture this view by raw pointer, so they must not outlive its
    // active time.
    collector().Clear();
    _craftEventDisposable.Dispose();
    _statusDisposable.Dispose();
    InnerView::OnDisable();
}

void BoosterInfoBoxView::Setup(const Booster& booster) {
    InnerView::Setup(booster);
    if (!booster) return;
    if (std::dynamic_pointer_cast<BrewSkipperBoosterFieldItem>(booster)) {
        if (!_d.potTableService) {
            // With no pots to follow, the general prompt is shown once and nothing is subscribed.
            ShowSkipperInfoBox(nullptr);
            return;
        }
        collector().Add(_d.potTableService->activePotRx().Subscribe(
            [this](const std::shared_ptr<PotData>& pot) { HandleActivePotChanged(pot); }));
        return;
    }
    if (!_mergeFieldState) return;
    collector().Add(_mergeFieldState->focusedItemRx().Subscribe(
        [this](const std::shared_ptr<FieldItem>& item) { UpdateInfo(item); }));
}

void BoosterInfoBoxView::HandleActivePotChanged(const std::shared_ptr<PotData>& pot) {
    ShowSkipperInfoBox(pot);
    // Both handles belong to the previous pot. Dropping them before the null check means that
    // losing the active pot also ends its updates.
    _craftEventDisposable.Dispose();
    _statusDisposable.Dispose();
    if (!pot) return;
    // The callback is stored with the pot's own event, so a shared pointer captured here could
    // make the pot keep itself alive.
    std::weak_ptr<PotData> weakPot = pot;
    // Only the latest brewing's order may refresh the box.
    _craftEventDisposable = pot->potionCraftEventRx().Subscribe(
        [this, weakPot](const std::shared_ptr<MergeScreen::Tools::PotionCraftEvent>& craft) {
            _statusDisposable.Dispose();
            auto held = weakPot.lock();
            // A brewing without an order has no status to follow, so the box is refreshed once and
            // the status handle stays empty.
            if (!craft || !craft->orderData()) {
                ShowSkipperInfoBox(held);
                return;
            }
            _statusDisposable = craft->orderData()->statusRx().Subscribe(
                [this, weakPot](const EOrderStatus&) { ShowSkipperInfoBox(weakPot.lock()); });
        });
}

void BoosterInfoBoxView::Reset() {
    if (_selectedItemIcon) SetParentShown(_selectedItemIcon, false);
    if (_applyButton) {
        _applyButton->node().SetActive(false);
        // ShowApply adds a listener on every update, so without this removal a click after three
        // updates would run three actions, two of them for outdated targets.
        _applyButton->onClick().RemoveAllListeners();
        SetParentShown(_applyButton, false);
    }
}

void BoosterInfoBoxView::ShowApply(std::function<void()> action) {
    if (!_applyButton) return;
    _applyButton->node().SetActive(true);
    SetParentShown(_applyButton, true);
    // The click sound plays even if the action then finds its target gone and does nothing.
    _applyButton->onClick().AddListener([this, action = std::move(action)] {
        PlaySound(Core::Audio::AudioPaths::UIGroup::ClickClip);
        action();
    });
}

void BoosterInfoBoxView::SetInfo(std::string text) {
    // The text is kept apart from the label so that info() reports it even when the template has
    // no label.
    _shownInfo = std::move(text);
    if (_info) _info->setText(_shownInfo);
}

void BoosterInfoBoxView::Tint(platform::Color color) {
    if (_infoBoxImage) _infoBoxImage->setColor(color);
}

void BoosterInfoBoxView::ShowSkipperInfoBox(const std::shared_ptr<PotData>& pot) {
    Reset();
    // Only a pot that is busy and not yet completed can be skipped; an idle or finished one gets
    // the same prompt as no pot at all.
    if (!pot || !pot->isBusy() || pot->isCompleted()) {
        Tint(_defaultColor);
        SetInfo("<style=" + _defaultInfoStyle + ">Select a brewing Cauldron to BOOST its potion time</style>");
        return;
    }
    Guarded("showing the brew skip", [&] {
        auto skipper = _data ? std::dynamic_pointer_cast<BrewSkipperBoosterFieldItem>(*_data) : nullptr;
        // _data may be unset or hold a null pointer, and both cases end up here with the name
        // "none" in the message.
        if (!skipper)
            throw std::logic_error(fmt::format("Unknown booster type: {0}. Expected: {1}",
                                               _data && *_data ? TypeNameOf(**_data) : "none", kSkipperTypeName));
        Tint(kWhite);
        std::string skip = Core::TimeConverter::ToCountdown(static_cast<int>(skipper->config().timeSkipSec));
        SetInfo("Confirm skipping <style=" + _titleStyle + ">" + skip + "</style> of brewing time.");
        // The button keeps this action until the next Reset, so it holds weak references: a click
        // after the pot or the booster has gone does nothing.
        std::weak_ptr<PotData> weakPot = pot;
        std::weak_ptr<BrewSkipperBoosterFieldItem> weakSkipper = skipper;
        ShowApply([this, weakPot, weakSkipper] {
            auto heldPot = weakPot.lock();
            auto heldSkipper = weakSkipper.lock();
            if (heldPot && heldSkipper && _d.boosters) _d.boosters->SkipBrew(*heldPot, heldSkipper);
        });
    });
}

void BoosterInfoBoxView::UpdateInfo(const std::shared_ptr<FieldItem>& item) {
    // Reset stays outside the guard, so if the update fails early, the previous target's apply
    // button is already hidden. The comparison below is by pointer, so a different item of the
    // same kind still counts as a target.
    Reset();
    // The double tap that triggers a booster leaves the booster itself focused
    // for a moment: it is no target, so the box still asks for one.
    const bool isTarget = item && !(_data && item == *_data);
    Guarded("showing the booster's target", [&] {
        if (isTarget)
            ShowItemInfoBoxFor(item);
        else
            ShowNoItemInfoBox();
    });
}

void BoosterInfoBoxView::ShowNoItemInfoBox() {
    Tint(_defaultColor);
    // The prompt follows the item the field reports as triggered, not _data. If that is neither a
    // splitter nor a cloner, the throw leaves the former text in place and the guard in UpdateInfo
    // reports it.
    const std::shared_ptr<FieldItem> triggered = _mergeFieldState->triggeredItemRx().Value();
    std::string prompt;
    if (std::dynamic_pointer_cast<SplitterBoosterFieldItem>(triggered))
        prompt = "Select an Item to SPLIT";
    else if (std::dynamic_pointer_cast<ClonerBoosterFieldItem>(triggered))
        prompt = "Select an Item to CLONE";
    else
        throw std::logic_error(fmt::format("Unknown booster type: {0}", triggered ? TypeNameOf(*triggered) : "none"));
    SetInfo("<style=" + _defaultInfoStyle + ">" + prompt + "</style>");
}

void BoosterInfoBoxView::ShowItemInfoBoxFor(const std::shared_ptr<FieldItem>& item) {
    Tint(kWhite);
    const ItemDescriptor& descriptor = item->descriptor();
    const ItemCategoryConfig& category = _d.mergeFieldConfig->GetItemCategoryConfig(descriptor.categoryId);
    const std::string name = Localized(descriptor.localizationKey);
    const std::string level = Localized("id_level_short");
    // The confirmation depends on the booster this box was set up with, unlike the prompt in
    // ShowNoItemInfoBox.
    const auto booster = _data ? *_data : nullptr;
    std::weak_ptr<FieldItem> weakItem = item;
    std::weak_ptr<BoosterFieldItem> weakBooster = booster;
    if (std::dynamic_pointer_cast<SplitterBoosterFieldItem>(booster)) {
        // The category is indexed by level, so an item of level 4 is announced as splitting into 2
        // of level 3, with the name taken from the lower item's own config.
        const ItemConfig& lower = category[descriptor.lvl - 1];
        SetInfo(fmt::format("Confirm splitting <style={0}>{1} ({2} {3})</style> into 2 ", _titleStyle, name, level, descriptor.lvl) +
                fmt::format("<style={0}>{1} ({2} {3})</style>", _titleStyle, Localized(lower.descriptor.localizationKey), level,
                            descriptor.lvl - 1));
        // Item and booster are both held weakly, and both must still exist at the click; the clone
        // action below keeps the same rule.
        ShowApply([this, weakItem, weakBooster] {
            auto heldItem = weakItem.lock();
            auto heldBooster = weakBooster.lock();
            if (heldItem && heldBooster && _d.boosters) _d.boosters->Split(heldItem, heldBooster);
        });
    } else if (std::dynamic_pointer_cast<ClonerBoosterFieldItem>(booster)) {
        SetInfo(fmt::format("Confirm creating clone of <style={0}>{1} ({2} {3})</style>", _titleStyle, name, level, descriptor.lvl));
        ShowApply([this, weakItem, weakBooster] {
            auto heldItem = weakItem.lock();
            auto heldBooster = weakBooster.lock();
            if (heldItem && heldBooster && _d.boosters) _d.boosters->Clone(heldItem, heldBooster);
        });
    } else {
        // Thrown before the icon is touched, so the icon's parent stays hidden as Reset left it.
        throw std::logic_error(fmt::format("Unknown booster type: {0}", booster ? TypeNameOf(*booster) : "none"));
    }
    if (!_selectedItemIcon) return;
    // Reset hid this parent, and only a confirmed item target shows it again; the skipper's
    // confirmation has no icon.
    SetParentShown(_selectedItemIcon, true);
    const ItemConfig& config = category[descriptor.lvl];
    const platform::render::Sprite* sprite = _d.sprites ? _d.sprites->FindSprite(config.sprite) : nullptr;
    if (sprite) _selectedItemIcon->setSprite(sprite);
    const platform::Vector3 scale = config.EvaluateContentDerivedScaleForUi(sprite);
    // The factor shrinks width and height but leaves depth alone: a scale of (0.8, 0.8, 1) with
    // the default factor 0.5 becomes (0.4, 0.4, 1).
    _selectedItemIcon->node().setLocalScale({scale.x * _iconScaleFactor, scale.y * _iconScaleFactor, scale.z});
}

} // namespace Orchardy::Scripts::Orders
