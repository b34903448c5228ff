/*
 * Keeps one item view per cell of the merge field in step with the field state. Construct must
 * come before Start; Start builds views for items already present, then subscribes to the field
 * service's streams and the player's input. Input handlers mostly pass requests to the service or
 * item actions, and the views change when the matching stream fires. The slots in _items are
 * shared by these handlers and updated before a flight begins, so they describe the field while
 * pictures are still moving. Optional dependencies such as the animator, boosters and sounds are
 * checked at use, with plainer behaviour when absent.
 */
#include "merge_screen/field/MergeFieldView.h"

#include "merge_screen/IItemCatcher.h"
#include "merge_screen/animation/MergeFieldAnimator.h"
#include "merge_screen/animation/MergeFieldViewBoosters.h"
#include "merge_screen/grid/CellSlicedItemView.h"
#include "merge_screen/tools/IPotView.h"
#include "merge_screen/tools/IToolViews.h"
#include "merge_screen/input/IMergeFieldInteraction.h"
#include "merge_screen/views/IItemFlightPresenter.h"
#include "merge_screen/views/ItemFlightPresenterRegistry.h"
#include "merge_screen/views/ItemView.h"
#include "merge_screen/views/RenderingConfig.h"

#include "core/audio/AudioPaths.h"
#include "core/audio/HapticTap.h"
#include "core/audio/IHapticService.h"
#include "core/audio/ISoundService.h"
#include "core/time/IHasTimer.h"
#include "core/time/IReadOnlyTimer.h"
#include "core/time/TimeConverter.h"
#include "data/static_data/IStaticDataService.h"
#include "merge_field/GeneratorConfigsRepository.h"
#include "merge_field/ItemDescriptorsRepository.h"
#include "merge_field/boosters/FieldItemActions.h"
#include "merge_field/model/BoosterFieldItem.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_field/model/MergeFieldState.h"
#include "merge_field/production/GeneratorRules.h"
#include "merge_field/service/EActionStatus.h"
#include "merge_field/service/MergeFieldService.h"
#include "merge_field/model/EIngredientMatchState.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/hints/HintMessageData.h"
#include "orders/hints/IHintMessageService.h"
#include "orders/hints/IHintService.h"
#include "orders/storage/ItemStorageButton.h"
#include "rewards/currency/IEnergyStorage.h"
#include "platform/core/Log.h"
#include "platform/task/Forget.h"
#include "core/reporting/DebugExtension.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/tween/NodeTweens.h"
#include "platform/view/SpriteRenderer.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Orchardy::Scripts::MergeScreen {

namespace Field = MergeField;
using Field::EActionStatus;

namespace {

// Passed to Haptic as a plain int; kLand has no case of its own there and is served by the default
// branch.
enum HapticKind { kTouch, kPickUp, kLand };

// How much of a cell an item's drawn content spans.
constexpr float kPictureFill = 0.62f;

platform::Vector3 CellPosition(Field::HexCoordinates coordinates) { return Field::HexCoordinates::ToPosition(coordinates); }

} // namespace

// Reads settings only; the anchor paths are resolved to nodes later, in Start, and an empty path
// means no lookup. With the default timings the camera shake runs from 0.1 s to 1.1 s of a brew
// and the second splash sounds at 1.3 s.
MergeFieldView::MergeFieldView(platform::scene::ComponentSettings& settings)
    : _mortarAnchorPath(settings.GetString("mortarAnchor", "")), _flaskAnchorPath(settings.GetString("flaskAnchor", "")),
      _cellSlicedItemViewTemplate(settings.GetString("cellSlicedItemView", "")),
      _potDrop{settings.GetFloat("camShakeDuration", 1.0f), settings.GetFloat("camShakeStrength", 0.07f),
               settings.GetFloat("camShakeDelay", 0.1f), settings.GetInt("camVibrato", 100),
               settings.GetFloat("potSplashDelay", 1.3f)} {}

MergeFieldView::~MergeFieldView() = default;

// The dependencies are moved into _d before the check, so the tests read the member. The five that
// are checked are required; everything else may be null and is tested where it is used.
void MergeFieldView::Construct(Dependencies dependencies) {
    _d = std::move(dependencies);
    if (!_d.mergeFieldService || !_d.fieldState || !_d.fieldConfig || !_d.staticDataService || !_d.templates)
        throw std::invalid_argument("[MergeFieldView] needs the field service, state, config, static data and templates");
    // The condition captures this, so OnDestroy has to take it out of the hint service again.
    if (_d.hintService) _d.hintService->AddCondition(CONDITION_KEY, [this] { return !isInNoDisturbMode(); });
    _itemFactory = std::make_unique<ItemFactory>(*_d.staticDataService, *_d.fieldConfig, *_d.templates, node());
    // One slot per cell, addressed by the cell's index; a negative count becomes zero slots
    // instead of wrapping to a huge size_t.
    _items.assign(static_cast<size_t>(std::max(0, _d.fieldState->cellTotalCount())), nullptr);
    // Without all three of these _boosters stays null. The field then reports no do-not-disturb
    // mode, and a newly unlocked generator is shown like any other merge result.
    if (_d.animator && _d.boosters && _d.renderingConfig) {
        // The helper receives raw pointers taken from _d, so _d must go on holding those objects
        // for as long as _boosters lives.
        MergeFieldViewBoosters::Dependencies b;
        b.host = this;
        b.fieldService = _d.mergeFieldService.get();
        b.fieldState = _d.fieldState.get();
        b.boosters = _d.boosters.get();
        b.animator = _d.animator.get();
        b.renderingConfig = _d.renderingConfig.get();
        b.staticData = _d.staticDataService.get();
        b.interactionBlocker = _d.interactionBlocker;
        b.orchestrator = _d.orchestrator.get();
        b.windowService = _d.windowService.get();
        b.storyService = _d.storyService.get();
        b.boostersScreenTintView = _d.boostersScreenTintView;
        b.potTableRenderer = _d.potTableRenderer;
        b.activePotIndex = _d.activePotIndex;
        b.flaskView = _d.flaskView;
        b.playerInventory = _d.playerInventory;
        b.mortarView = _d.mortarView;
        _boosters = std::make_unique<MergeFieldViewBoosters>(std::move(b));
    }
}

bool MergeFieldView::isInNoDisturbMode() const { return _boosters && _boosters->isInNoDisturbMode(); }

// The base class is torn down while _boosters still exists; the helper is released last.
void MergeFieldView::OnDestroy() {
    if (_d.hintService) _d.hintService->RemoveCondition(CONDITION_KEY);
    ReactiveBehavior::OnDestroy();
    _boosters.reset();
}

// An index outside the field and an empty cell both give nullptr, so callers need one test only.
// With 40 slots, Item(-1) and Item(40) answer the same as an empty Item(5).
ItemView* MergeFieldView::Item(int index) const {
    return index >= 0 && static_cast<size_t>(index) < _items.size() ? _items[index] : nullptr;
}

// Refuses to overwrite a view, because the old one would be lost without going back to the
// factory. Take or remove it first. An index outside the field is ignored.
void MergeFieldView::SetItemViewAt(int index, ItemView* view) {
    if (Item(index)) throw std::logic_error(fmt::format("Item view already exists at {}", index));
    if (index >= 0 && static_cast<size_t>(index) < _items.size()) _items[index] = view;
}

// Empties the slot without releasing the view, so the caller must pass it to RemoveItemView or put
// it into another slot. The write needs no range check of its own: a non-null view already proves
// the index lies within _items.
ItemView* MergeFieldView::TakeItemViewAt(int index) {
    ItemView* view = Item(index);
    if (view) _items[index] = nullptr;
    return view;
}

// Runs once. A call before Construct returns without setting _started, so a later call can still
// do the work.
void MergeFieldView::Start() {
    if (_started || !_d.mergeFieldService) return;
    _started = true;
    if (!_mortarAnchorPath.empty()) _mortarAnchor = node().Find(_mortarAnchorPath);
    if (!_flaskAnchorPath.empty()) _flaskAnchor = node().Find(_flaskAnchorPath);

    // Existing items get their views before the streams are subscribed, so handlers such as
    // OnSwapped and OnMerged find filled slots.
    for (const auto& cell : _d.fieldState->cells())
        if (cell && cell->hasItem()) CreateItemViewAt(cell->index(), cell->itemReactive(), cell->itemReactive()->coordinates);

    const Field::MergeFieldStreams& s = _d.mergeFieldService->streams();
    // The two return streams share one handler and differ only in whether the active pot is
    // triggered on arrival.
    s.cellItemReturnedRx.AsObservable().Subscribe([this](Field::HexCell* c) { OnReturned(c, false); }).AddTo(collector);
    s.cellItemReturnedWithStartCraftTriggerRx.AsObservable()
        .Subscribe([this](Field::HexCell* c) { OnReturned(c, true); })
        .AddTo(collector);
    s.cellItemsSwappedRx.AsObservable().Subscribe([this](const Field::CellPair& p) { OnSwapped(p.source, p.target); }).AddTo(collector);
    s.cellItemsMergedRx.AsObservable().Subscribe([this](const Field::CellPair& p) { OnMerged(p.source, p.target); }).AddTo(collector);
    s.itemsProducedCommandRx.AsObservable()
        .Subscribe([this](const Field::ItemProducedData& p) { OnProduced(p.source, p.occupiedCell, p.luckyLevels); })
        .AddTo(collector);
    // Without the field animator's currency flight the amount lands at once.
    s.currencyCollectedRx.AsObservable()
        .Subscribe([this](const Field::CellCollectableItemData& data) {
            _d.mergeFieldService->Deselect();
            // The lookup comes first because RemoveItemViewAt logs an error for an empty slot.
            if (data.cell && Item(data.cell->index())) RemoveItemViewAt(data.cell->index());
            if (data.onStep) data.onStep(data.amount);
        })
        .AddTo(collector);
    s.currencyRewardedRx.AsObservable()
        .Subscribe([](const Field::CellCurrencyRewardData& data) {
            // Amounts below 1 are not reported; an amount of 5 arrives as a single step of 5.
            if (data.amount >= 1 && data.onStep) data.onStep(data.amount);
        })
        .AddTo(collector);
    s.itemToFromStorageRx.AsObservable().Subscribe([this](const Field::ItemAtCell& m) { OnStorageMove(m.cell); }).AddTo(collector);
    s.itemPlaceFromPendingRewardRx.AsObservable()
        .Subscribe([this](const Field::PendingItemPlacement& p) { OnPlacedFromPending(p.cell, p.position, p.flightFlavor); })
        .AddTo(collector);
    s.cellItemUpdateRx.AsObservable().Subscribe([this](Field::HexCell* c) { OnCellUpdated(c); }).AddTo(collector);
    s.cellItemsMovedToPotRx.AsObservable()
        .Subscribe([this](const std::vector<Field::HexCell*>& cells) { OnMovedToPot(cells); })
        .AddTo(collector);
    s.itemMilledRx.AsObservable().Subscribe([this](const Field::ItemAtCell& m) { OnMilled(m.item, m.cell); }).AddTo(collector);
    s.itemFedToFlaskRx.AsObservable().Subscribe([this](const std::shared_ptr<Field::FieldItem>& i) { OnFedToFlask(i); }).AddTo(collector);
    s.cellItemPingedRx.AsObservable().Subscribe([this](const std::shared_ptr<Field::FieldItem>& i) { OnPinged(i); }).AddTo(collector);
    s.itemHighlightRequestedRx.AsObservable()
        .Subscribe([this](const Field::ItemHighlightRequest& r) { OnHighlight(r.itemId, r.includeGenerators); })
        .AddTo(collector);
    if (_boosters) _boosters->Start();
    SubscribeToInteraction();
    s.itemCollectRequestedRx.AsObservable()
        .Subscribe([this](const Field::ItemCollectRequest& request) {
            const Field::HexCell* cell = request.item ? (*_d.fieldState)[request.item->coordinates] : nullptr;
            // onArrived below runs even when no view was found, so the requester gets its answer
            // either way.
            if (cell && Item(cell->index())) RemoveItemViewAt(cell->index());
            if (request.onArrived) request.onArrived();
        })
        .AddTo(collector);
}

// Without an interaction object the field still shows every change from the streams but takes no
// input. These subscriptions go into the same collector as the stream ones.
void MergeFieldView::SubscribeToInteraction() {
    IMergeFieldInteraction* in = _d.interaction.get();
    if (!in) return;
    using ItemPtr = std::shared_ptr<Field::FieldItem>;
    in->onUndo().Subscribe([this](const rx::Unit&) { _d.mergeFieldService->UndoDev(); }).AddTo(collector);
    in->onRedo().Subscribe([this](const rx::Unit&) { _d.mergeFieldService->RedoDev(); }).AddTo(collector);
    in->onFocus().Subscribe([this](const ItemPtr& item) { HandleFocus(item); }).AddTo(collector);
    in->onSelect().Subscribe([this](const ItemPtr& item) { HandleSelect(item); }).AddTo(collector);
    in->onActivatedTrigger().Subscribe([this](const ItemPtr& item) { HandleTap(item); }).AddTo(collector);
    in->onDeactivatedTrigger()
        .Subscribe([this](const rx::Unit&) {
            if (_boosters) _boosters->CleanAndHideBoosterView();
        })
        .AddTo(collector);
    in->onDeselect().Subscribe([this](const rx::Unit&) { HandleDeselect(); }).AddTo(collector);
    in->onCaptured().Subscribe([this](const ItemPtr& item) { HandleCapture(item); }).AddTo(collector);
    in->onMoved().Subscribe([this](const platform::Vector2& at) { HandleMove(at); }).AddTo(collector);
    in->onReleased().Subscribe([this](IItemCatcher* target) { HandleDrop(target); }).AddTo(collector);
    in->onMergeCandidateUpdate().Subscribe([this](const ItemPtr& item) { HandleMergeCandidate(item); }).AddTo(collector);
    in->onLockedItemTap().Subscribe([this](const ItemPtr& item) { HandleLockedItemTap(item); }).AddTo(collector);
}

// Renews the hint cooldown on each frame of a drag, for as long as HandleDrop has not cleared the
// captured item.
void MergeFieldView::Update() {
    if (_d.fieldState && _d.fieldState->capturedItemRx().Value()) CooldownHint(true);
}

// --- registry ---

ItemView* MergeFieldView::CreateItemView(const std::shared_ptr<Field::FieldItem>& item) {
    ItemView* view = _itemFactory->Produce(item);
    if (!view) return nullptr;
    const Field::ItemConfig* config = _d.fieldConfig->TryGetItemConfig(item->descriptor().id);
    // The sprite stays null when the item has no config or there is no sprite source; Init is
    // called in either case.
    const platform::render::Sprite* sprite = config && _d.sprites ? _d.sprites->FindSprite(config->sprite) : nullptr;
    view->Init(item, sprite);
    if (config && view->rnd()) {
        const platform::Vector3 scale = config->EvaluateContentDerivedScaleForSprite(sprite);
        // The scale goes on the renderer's node, leaving the view's own node free for movement and
        // effects. A content scale of 1.5 becomes 1.5 * 0.62 = 0.93, and z is held at 1.
        view->rnd()->node().setLocalScale({scale.x * kPictureFill, scale.y * kPictureFill, 1});
    }
    return view;
}

ItemView* MergeFieldView::CreateItemViewAt(int32_t index, const std::shared_ptr<Field::FieldItem>& item,
                                           Field::HexCoordinates initialCoords) {
    // The slot must be empty, so a handler that replaces a view removes the old one first, as
    // OnCellUpdated does. The test stands before the factory call, so a throw leaves no stray view
    // behind.
    if (Item(index)) throw std::logic_error(fmt::format("Item view already exists at {}", index));
    CooldownHint(true);
    ItemView* view = CreateItemView(item);
    if (!view) return nullptr;
    if (_d.renderingConfig) view->SetSortingLayer(_d.renderingConfig->itemLayerId);
    // The starting place need not belong to the cell at index: OnProduced passes the generator's
    // coordinates here and then flies the view to its own cell.
    view->node().setPosition(CellPosition(initialCoords));
    view->node().setName("Item" + std::to_string(index));
    if (item->isBubbled())
        if (platform::scene::Node* bubble = _itemFactory->SpawnBubble()) view->BindBubble(bubble);
    if (index >= 0 && static_cast<size_t>(index) < _items.size()) _items[index] = view;
    return view;
}

// Releases the view to the factory and empties its slot. An empty slot counts as an error and is
// logged, which is why the handlers test Item first when a view may be absent.
void MergeFieldView::RemoveItemViewAt(int32_t index) {
    CooldownHint(true);
    ItemView* view = Item(index);
    if (!view) {
        platform::Log::Error("MergeFieldView.RemoveItemViewAt: item is null");
        return;
    }
    _itemFactory->Release(view);
    _items[index] = nullptr;
}

// For views that have already left _items, as after TakeItemViewAt or in OnFedToFlask. It clears
// no slot, so a view still registered must go through RemoveItemViewAt or its slot would keep a
// released pointer.
void MergeFieldView::RemoveItemView(ItemView* view) {
    if (!view) {
        platform::Log::Error("MergeFieldView.RemoveItemView: item is null");
        return;
    }
    _itemFactory->Release(view);
}

// Puts a view on the layer for items in motion; Land takes it back to the resting layer. Each
// flight that starts with Raise has to end with Land, or the item goes on drawing with the moving
// ones.
void MergeFieldView::Raise(ItemView* view) {
    if (view && _d.renderingConfig) view->SetSortingLayer(_d.renderingConfig->activeItemLayerId);
}

void MergeFieldView::Land(ItemView* view) {
    if (view && _d.renderingConfig) view->SetSortingLayer(_d.renderingConfig->itemLayerId);
}

// Moves a view to its cell's place and then lands it. A null view ends the call without running
// onArrived. Without the animator the move is immediate, so onArrived runs before this method
// returns; callers must have finished updating _items by then.
void MergeFieldView::FlyToCell(ItemView* view, const Field::HexCell& cell, std::function<void()> onArrived) {
    if (!view) return;
    if (_d.animator) {
        platform::scene::Ref<platform::scene::Node> alive = &view->node();
        // The view may be released during the flight, so the node reference is tested before the
        // raw pointer is used. onArrived runs even if the view is gone, since it concerns the cell
        // and not the picture.
        _d.animator->FlyToCell(*view, cell, nullptr, [this, view, alive, onArrived = std::move(onArrived)] {
            if (alive) Land(view);
            if (onArrived) onArrived();
        });
        return;
    }
    view->node().setPosition(CellPosition(cell.coordinates()));
    Land(view);
    if (onArrived) onArrived();
}

// Called when a flight ends, so an item the player selected in the meantime stays selected. The
// cell may also have been emptied by then, hence the hasItem test.
void MergeFieldView::SelectIfNothingSelected(const Field::HexCell& cell) {
    if (!_d.fieldState->selectedItemRx().Value() && cell.hasItem()) _d.mergeFieldService->SelectItem(cell.itemReactive(), false);
}

void MergeFieldView::CooldownHint(bool hideManualHint) {
    if (_d.hintService) _d.hintService->CooldownHint(hideManualHint);
}

// Takes a HapticKind value; anything other than kTouch and kPickUp plays the landing tap.
void MergeFieldView::Haptic(int preset) {
    if (!_d.hapticService) return;
    switch (preset) {
    case kTouch: _d.hapticService->PlayTap(Core::Audio::HapticPresets::ITEM_TOUCH); break;
    case kPickUp: _d.hapticService->PlayTap(Core::Audio::HapticPresets::ITEM_PICK_UP); break;
    default: _d.hapticService->PlayTap(Core::Audio::HapticPresets::ITEM_LAND); break;
    }
}

// Anchors the message at the outer top of the given cell, in world space. Without a message
// service the text is dropped.
void MergeFieldView::ShowHintMessage(const std::string& message, Field::HexCoordinates coordinates) {
    if (!_d.hintMessageService) return;
    _d.hintMessageService->ShowMessage(Orders::HintMessageData::FromWorldPos(
        message, Field::HexCoordinatesExtension::GetOuterTop(coordinates), Orders::EHintMessageType::Error, -1));
}

// --- input routing ---

void MergeFieldView::HandleSelect(const std::shared_ptr<Field::FieldItem>& item) {
    _d.mergeFieldService->SelectItem(item, true);
    // The ping goes out on the service's stream and reaches OnPinged through the subscription made
    // in Start.
    _d.mergeFieldService->mutableStreams().cellItemPingedRx.OnNext(item);
}

void MergeFieldView::HandleFocus(const std::shared_ptr<Field::FieldItem>& item) {
    // Clears the merge candidate of an earlier drag before the new focus.
    _d.fieldState->mergedItemCandidate().SetValue(nullptr);
    // Passes false for hideManualHint, where the other cooldown calls in this class pass true.
    CooldownHint(false);
    _d.mergeFieldService->FocusOnItem(item);
    Haptic(kTouch);
}

void MergeFieldView::HandleDeselect() { _d.mergeFieldService->Deselect(); }

// Begins a drag. The captured item set here is what Update, HandleMove and HandleDrop read until
// HandleDrop clears it.
void MergeFieldView::HandleCapture(const std::shared_ptr<Field::FieldItem>& item) {
    _d.mergeFieldService->Deselect();
    _d.fieldState->capturedItem().SetValue(item);
    _d.fieldState->trackedMovingItem().SetValue(item);
    // Drops any ingredient match state the item carried before it was picked up.
    if (item) item->stateRx().SetValue(Orders::EIngredientMatchState::Default);
    if (const Field::HexCell* cell = item ? (*_d.fieldState)[item->coordinates] : nullptr) Raise(Item(cell->index()));
    Haptic(kPickUp);
}

// Without the field animator the dragged item sits on the pointer.
void MergeFieldView::HandleMove(platform::Vector2 pointer) {
    const std::shared_ptr<Field::FieldItem>& item = _d.fieldState->capturedItemRx().Value();
    // During the drag the item's coordinates still name the cell it came from, so its view is
    // found in that cell's slot.
    const Field::HexCell* cell = item ? (*_d.fieldState)[item->coordinates] : nullptr;
    ItemView* view = cell ? Item(cell->index()) : nullptr;
    if (!view) return;
    if (_d.animator) {
        _d.animator->FollowPointer(*view, {pointer.x, pointer.y, 0});
        return;
    }
    const platform::Vector3 at = view->node().position();
    // Only x and y follow the pointer; the view keeps its own z and with it its depth among the
    // other items.
    view->node().setPosition({pointer.x, pointer.y, at.z});
}

void MergeFieldView::HandleMergeCandidate(const std::shared_ptr<Field::FieldItem>& item) {
    _d.fieldState->mergedItemCandidate().SetValue(item);
}

void MergeFieldView::HandleTap(const std::shared_ptr<Field::FieldItem>& item) {
    if (!item || !_d.generatorRules) return;
    // The rules act on the tap and this method only reports the outcome. Items that come of it
    // arrive separately through the produced stream.
    const EActionStatus status = _d.generatorRules->TriggerItem(item);
    switch (status) {
    case EActionStatus::NoCharges:
        ShowHintMessage("Recharging", item->coordinates);
        if (_d.hintService) _d.hintService->ShowSpecificHint("SkipCooldownHint");
        break;
    case EActionStatus::NoSpace: ShowHintMessage("Board Full", item->coordinates); break;
    // The rules open the out-of-energy window, which says when energy comes back; a hint over it
    // would cover the window. Without the window the hint says it.
    case EActionStatus::NoEnergy:
        if (!_d.generatorRules->opensOutOfEnergyWindow()) ShowHintMessage(OutOfEnergyText(), item->coordinates);
        break;
    // A booster tap is handed on for both of these statuses; for other items nothing more is
    // needed here.
    case EActionStatus::None:
    case EActionStatus::Success:
        if (auto booster = std::dynamic_pointer_cast<Field::BoosterFieldItem>(item); booster && _boosters)
            _boosters->OnBoosterTap(booster);
        break;
    default: break;
    }
}

// Adds the time until the next unit only when the energy store also has a timer and that timer is
// still running. No store, no timer, or zero or less time left gives the plain text.
std::string MergeFieldView::OutOfEnergyText() const {
    const auto* timed = dynamic_cast<const Core::IHasTimer*>(_d.energy.get());
    const Core::TimeSpan left = timed ? timed->timer().leftTimeRx().Value() : Core::TimeSpan{};
    if (left <= Core::TimeSpan{}) return kOutOfEnergyText;
    return fmt::format("{}: +1 in {}", kOutOfEnergyText, Core::TimeConverter::ToCountdown(left));
}

void MergeFieldView::HandleLockedItemTap(const std::shared_ptr<Field::FieldItem>& item) {
    const Field::HexCell* cell = item ? (*_d.fieldState)[item->coordinates] : nullptr;
    if (!cell) return;
    Haptic(kTouch);
    // Under fog the item is not known yet; under a cobweb it is, and a match frees it.
    ShowHintMessage(cell->stateReactive() == Field::ECellState::Blocked ? kFoggedItemText : kCobwebItemText,
                    item->coordinates);
}

void MergeFieldView::HandleDrop(IItemCatcher* target) {
    // Copied, not held by reference, because the captured item is cleared below and TellPotCellFit
    // still needs it afterwards.
    const std::shared_ptr<Field::FieldItem> captured = _d.fieldState->capturedItemRx().Value();
    const Field::HexCell* from = captured ? (*_d.fieldState)[captured->coordinates] : nullptr;
    // The item stays on the moving layer for the flight that follows the drop; Land takes it down
    // at the end.
    if (from) Raise(Item(from->index()));
    Haptic(kLand);
    // The target's dynamic type picks the action. A null target fails the first two casts and
    // reaches the branch that passes nullptr to the service, meaning no target cell.
    if (auto* cell = dynamic_cast<Field::HexCell*>(target)) {
        _d.mergeFieldService->MoveCapturedItemToTargetCell(cell);
    } else if (dynamic_cast<Orders::ItemStorageButton*>(target)) {
        DropIntoStorage(captured);
    } else if (!target) {
        _d.mergeFieldService->MoveCapturedItemToTargetCell(nullptr);
    } else if (dynamic_cast<Tools::IMortarView*>(target)) {
        // A refused item goes back to its cell; a ground one comes back as dust through the milled stream.
        if (!_d.itemActions) _d.mergeFieldService->MoveCapturedItemToTargetCell(nullptr);
        else if (!_d.itemActions->TryToMillCapturedItem() && captured)
            ShowHintMessage(kUngrindableText, captured->coordinates);
    } else if (dynamic_cast<Tools::IPotTableRenderer*>(target)) {
        // Onto a free pot cell; one thrown from a pot cell while an order is prepared goes home and brews.
        if (!_d.mergeFieldService->MoveCapturedItemToSpecialCell() && captured)
            ShowHintMessage(kPotTableFullText, captured->coordinates);
    } else if (dynamic_cast<Tools::IFlaskView*>(target)) {
        FeedFlask(captured);
    }
    // The mortar takes drops once it is on the screen.
    _d.fieldState->capturedItem().SetValue(nullptr);
    // Has to follow the move, since it searches for the cell where the item ended up.
    TellPotCellFit(captured);
}

// An item that lands on a pot cell but can never be brewed there is told so at
// once, rather than when the pot refuses the whole placement.
void MergeFieldView::TellPotCellFit(const std::shared_ptr<Field::FieldItem>& dropped) {
    if (!dropped || !_d.ordersService) return;
    const Field::HexCell* potCell = nullptr;
    // Compares pointers, so it finds this very item and not another of the same kind. If the drop
    // ended anywhere but on a pot cell, nothing is found and nothing is said.
    for (const Field::HexCell* cell : _d.fieldState->specialCells())
        if (cell && cell->itemReactive() == dropped) potCell = cell;
    if (!potCell) return;
    // Tested before the orders, so a bubbled item gets its own message even when an order asks for
    // that ingredient.
    if (dropped->isBubbled()) {
        ShowHintMessage(kBubbledOnPotText, potCell->coordinates());
        return;
    }
    // One match in any order is enough to stay silent. If one order asks for A and B and another
    // for C, dropping C returns here, while D matches none of the three and gets the message
    // below. With no orders at all the message is shown too.
    for (const auto& [id, order] : _d.ordersService->ordersRx()) {
        if (!order) continue;
        for (const Orders::IngredientData& ingredient : order->requirements)
            if (ingredient.SameAs(dropped->descriptor())) return;
    }
    ShowHintMessage(kNotAskedForText, potCell->coordinates());
}

void MergeFieldView::FeedFlask(const std::shared_ptr<Field::FieldItem>& captured) {
    if (!_d.itemActions) {
        _d.mergeFieldService->MoveCapturedItemToTargetCell(nullptr);
        return;
    }
    // Feeding is tried before the null check, which guards only the messages that need the item's
    // coordinates. After a success the view is dealt with by OnFedToFlask.
    const Field::EFlaskFeedStatus status = _d.itemActions->TryToFeedFlaskWithCapturedItem();
    if (!captured) return;
    switch (status) {
    case Field::EFlaskFeedStatus::FlaskFull:
    case Field::EFlaskFeedStatus::FlaskBroken: ShowHintMessage("I'm Full - Open Me", captured->coordinates); break;
    case Field::EFlaskFeedStatus::UnknownSource: ShowHintMessage("Unknown Origin (for now)", captured->coordinates); break;
    case Field::EFlaskFeedStatus::NotYummy: ShowHintMessage("Not Yummy", captured->coordinates); break;
    case Field::EFlaskFeedStatus::Succes: break;
    }
}

void MergeFieldView::DropIntoStorage(const std::shared_ptr<Field::FieldItem>& captured) {
    if (!_d.itemActions) {
        _d.mergeFieldService->MoveCapturedItemToTargetCell(nullptr);
        return;
    }
    // Only a full storage and a bubbled item are explained to the player; other statuses pass
    // without a message. The cell's view follows through OnStorageMove.
    const EActionStatus status = _d.itemActions->MoveCapturedItemToItemStorage();
    if (!captured) return;
    if (status == EActionStatus::StorageFull) ShowHintMessage("Storage Full", captured->coordinates);
    else if (status == EActionStatus::CantStoreBubble) ShowHintMessage("Pop Item", captured->coordinates);
}

// --- field changes ---

void MergeFieldView::OnReturned(Field::HexCell* cell, bool startsCraft) {
    // The item goes back to the cell it belongs to, so its slot is already right and only the
    // picture has to travel.
    if (!cell) return;
    ItemView* view = Item(cell->index());
    Raise(view);
    // An ingredient thrown onto the table back from its pot cell brews once it is home; it never claims.
    FlyToCell(view, *cell, [this, cell, startsCraft] {
        SelectIfNothingSelected(*cell);
        if (startsCraft && _d.triggerActivePot) _d.triggerActivePot(false);
    });
}

// A small pool in which an inactive node marks a free view. The callback given in OnMovedToPot
// deactivates a slice when its drop is done, which returns it here. A new one is instantiated only
// if all existing ones are busy, so a later brew can reuse the views of an earlier one.
CellSlicedItemView* MergeFieldView::TakeSlicedItemView() {
    for (CellSlicedItemView* view : _cellSlicedItemViews)
        if (view && !view->node().activeSelf()) {
            view->node().SetActive(true);
            return view;
        }
    if (_cellSlicedItemViewTemplate.empty() || !_d.templates) return nullptr;
    platform::scene::Node* made = _d.templates->Instantiate(_cellSlicedItemViewTemplate, node());
    CellSlicedItemView* view = made ? made->GetComponent<CellSlicedItemView>() : nullptr;
    if (!view) {
        platform::Log::Error("[MergeFieldView] the template {} makes no CellSlicedItemView", _cellSlicedItemViewTemplate);
        return nullptr;
    }
    _cellSlicedItemViews.push_back(view);
    return view;
}

// Brewing took the ingredients off the pot cells: each one's picture is
// sliced where it stood and its pieces drop into the active pot.
void MergeFieldView::OnMovedToPot(const std::vector<Field::HexCell*>& cells) {
    if (_d.soundService) _d.soundService->Play(kCauldronBubbleClip, true, viewCancellation());
    // Without a pot, an active index or an ingredients anchor there is nowhere for slices to fall;
    // the views are then removed with no slicing.
    Tools::IPotView* pot = _d.potTableRenderer && _d.activePotIndex ? _d.potTableRenderer->Item(_d.activePotIndex()) : nullptr;
    platform::scene::Node* anchor = pot ? pot->ingredientsAnchor() : nullptr;
    _collectionSequence = platform::tween::Sequence::Create();
    // The slices' tweens play inside this sequence and write into the slice
    // views, which go with the field: a scene left mid-brew must end it too.
    _collectionSequence.SetLink(&node());
    for (Field::HexCell* cell : cells) {
        if (!cell) continue;
        // Taking the view empties the slot at once, so RemoveItemView below can release it without
        // leaving a stale pointer in _items.
        ItemView* view = TakeItemViewAt(cell->index());
        if (!view) continue;
        const platform::render::Sprite* sprite = view->currentSprite();
        CellSlicedItemView* slice = anchor && sprite ? TakeSlicedItemView() : nullptr;
        if (slice) {
            const platform::Vector3 at = view->node().position();
            // Sits 0.05 lower in z than the picture it replaces, at the same x and y.
            slice->node().setPosition({at.x, at.y, at.z - 0.05f});
            // Takes the view's world scale, so the slice matches the size at which the item was
            // seen, scaling by its parents included.
            slice->node().setLocalScale(view->node().lossyScale());
            // Joined tweens run side by side, so the ingredients drop together and not one after
            // another.
            _collectionSequence.Join(slice->PlaySliceDropEffect(anchor, *sprite, [](CellSlicedItemView& done) {
                done.node().SetActive(false);
            }));
        }
        // Comes after the slice has copied position, scale and sprite, because the view must not
        // be read once released. It also runs when no slice could be made.
        RemoveItemView(view);
    }
    // Both callbacks sit at fixed times in the sequence, whatever the number of slices.
    _collectionSequence.InsertCallback(_potDrop.camShakeDelay, [this] { ShakeCamera(); });
    // The second splash is the ingredients landing in the brew.
    _collectionSequence.InsertCallback(_potDrop.potSplashDelay, [this] {
        if (_d.soundService) _d.soundService->Play(kCauldronBubbleClip);
    });
    CooldownHint(true);
}

// The field's camera has no roll, so the splash shakes its position by the
// configured strength in world units; the shake ends where it started.
void MergeFieldView::ShakeCamera() {
    platform::scene::Node* camera = _d.cameraNode;
    if (!camera) return;
    // Finishing a running shake first puts the camera back at its starting place. Otherwise the
    // new shake would take a displaced position as its start, and the camera would drift with each
    // overlap.
    if (_cameraShake.IsActive()) _cameraShake.Complete();
    _cameraShake = platform::tween::DOShakePosition(camera, _potDrop.camShakeDuration,
                                                    {_potDrop.camShakeStrength, _potDrop.camShakeStrength, 0},
                                                    _potDrop.camVibrato, 90, true);
    // Linked to the camera, the node this tween writes to, and not to the field as the brewing
    // sequence is.
    _cameraShake.SetLink(camera);
}

// Also serves a move to an empty cell, where targetView is null. The slots are exchanged before
// the flights: an item going from cell 3 to an empty cell 7 leaves slot 3 null and slot 7 filled
// while its picture is still on the way. Only the item that left the source is offered for
// selection on arrival.
void MergeFieldView::OnSwapped(Field::HexCell* source, Field::HexCell* target) {
    if (!source || !target) return;
    ItemView* sourceView = Item(source->index());
    ItemView* targetView = Item(target->index());
    std::swap(_items[source->index()], _items[target->index()]);
    Raise(sourceView);
    FlyToCell(sourceView, *target, [this, target] { SelectIfNothingSelected(*target); });
    if (targetView) {
        Raise(targetView);
        FlyToCell(targetView, *source, {});
    }
}

void MergeFieldView::OnMerged(Field::HexCell* source, Field::HexCell* target) {
    if (!source || !target) return;
    if (ItemView* view = Item(source->index())) {
        // The level comes from the item held by the source view, so the sound must be chosen
        // before that view is released.
        if (_d.soundService && view->data())
            _d.soundService->Play(Core::Audio::AudioPaths::MergeGroup::GetMergeClipPath(view->data()->descriptor().lvl));
        RemoveItemViewAt(source->index());
    }
    // The source cell may hold an item after the merge, and that item needs a view of its own.
    if (source->hasItem()) CreateItemViewAt(source->index(), source->itemReactive(), source->coordinates());
    const std::shared_ptr<Field::FieldItem> targetItem = target->itemReactive();
    if (targetItem && _boosters && _boosters->IsNewGenerator(targetItem->descriptor())) {
        // The reveal replaces the old view when it is done.
        _boosters->HandleNewGeneratorMerged(targetItem, *target);
        return;
    }
    // The old view has to go first, since CreateItemViewAt throws on a filled slot.
    if (Item(target->index())) RemoveItemViewAt(target->index());
    if (!targetItem) return;
    ItemView* view = CreateItemViewAt(target->index(), targetItem, target->coordinates());
    // Without the animator the result simply stands in its cell.
    if (view && _d.animator) _d.animator->AppearMergeResult(targetItem, *view, {});
}

void MergeFieldView::OnProduced(Field::HexCoordinates source, Field::HexCell* cell, int32_t luckyLevels) {
    if (!cell) return;
    // An update for a cell that holds nothing only clears away whatever view is left there.
    if (!cell->hasItem()) {
        if (Item(cell->index())) RemoveItemViewAt(cell->index());
        return;
    }
    ItemView* view = CreateItemViewAt(cell->index(), cell->itemReactive(), source);
    if (!view) return;
    const platform::Vector3 start = CellPosition(source);
    // Starts at the generator, each item 0.001 lower in z than the one before, so items produced
    // in a row do not share a depth. The first starts at 0 and the fifth at -0.004; the counter
    // runs on across calls.
    view->node().setPosition({start.x, start.y, -0.001f * static_cast<float>(_producedItemCount)});
    ++_producedItemCount;
    Raise(view);
    if (_d.soundService) _d.soundService->Play("GenerateItemClip");
    // Zero or less gives no flavor, 1 gives "lucky1", and 2 or more gives "lucky2".
    const std::optional<std::string> flavor =
        luckyLevels < 1 ? std::nullopt : std::optional<std::string>(luckyLevels == 1 ? "lucky1" : "lucky2");
    IItemFlightPresenter* presenter = nullptr;
    // A registered presenter for the flavor takes precedence over the animator's own flight.
    if (_d.flightPresenters && _d.flightPresenters->TryGet(flavor, presenter)) {
        platform::scene::Ref<platform::scene::Node> alive = &view->node();
        presenter->PlayFlight(*view, *cell, view->node().position(), [this, view, alive] {
            if (alive) Land(view);
        });
        return;
    }
    if (_d.animator) {
        platform::scene::Ref<platform::scene::Node> alive = &view->node();
        _d.animator->GeneratedFlyToCell(cell->itemReactive(), *view, *cell, 0, nullptr, [this, view, alive] {
            if (alive) Land(view);
        });
        return;
    }
    // Reached only when there is no animator, so FlyToCell places the item in its cell at once.
    FlyToCell(view, *cell, {});
}

void MergeFieldView::OnPlacedFromPending(Field::HexCell* cell, platform::Vector3 start,
                                         const std::optional<std::string>& flavor) {
    if (!cell || !cell->hasItem()) return;
    if (Item(cell->index())) RemoveItemViewAt(cell->index());
    ItemView* view = CreateItemViewAt(cell->index(), cell->itemReactive(), cell->coordinates());
    if (!view) return;
    // The view is created at its cell and then moved to where the reward was shown, which is where
    // the flight or the reveal begins.
    view->node().setPosition(start);
    Raise(view);
    // Unlike in OnMerged, the new view already exists here, so it is handed to the reveal, which
    // takes the place of the flight.
    if (_boosters && _boosters->IsNewGenerator(cell->itemReactive()->descriptor())) {
        _boosters->HandleNewGeneratorFromPendingReward(*cell, start, *view);
        return;
    }
    IItemFlightPresenter* presenter = nullptr;
    if (_d.flightPresenters && _d.flightPresenters->TryGet(flavor, presenter)) {
        platform::scene::Ref<platform::scene::Node> alive = &view->node();
        presenter->PlayFlight(*view, *cell, start, [this, view, alive] {
            if (alive) Land(view);
        });
        return;
    }
    FlyToCell(view, *cell, {});
}

// Serves both directions, with the cell's present content telling which one it was. A cell that
// has both an item and a view is left alone, whereas OnCellUpdated rebuilds it.
void MergeFieldView::OnStorageMove(Field::HexCell* cell) {
    if (!cell) return;
    if (cell->hasItem()) {
        if (!Item(cell->index())) CreateItemViewAt(cell->index(), cell->itemReactive(), cell->coordinates());
    } else if (Item(cell->index())) {
        RemoveItemViewAt(cell->index());
    }
}

// Replaces the view outright instead of patching it, so everything set at creation, such as the
// sprite, scale and bubble, is worked out anew from the item.
void MergeFieldView::OnCellUpdated(Field::HexCell* cell) {
    if (!cell) return;
    if (Item(cell->index())) RemoveItemViewAt(cell->index());
    if (cell->hasItem()) CreateItemViewAt(cell->index(), cell->itemReactive(), cell->coordinates());
}

void MergeFieldView::OnMilled(const std::shared_ptr<Field::FieldItem>& item, Field::HexCell* cell) {
    if (!cell) return;
    if (Item(cell->index())) RemoveItemViewAt(cell->index());
    if (!item || !cell->hasItem()) return;
    if (_d.mortarView) _d.mortarView->MillItem();
    ItemView* view = CreateItemViewAt(cell->index(), cell->itemReactive(), cell->coordinates());
    if (!view) return;
    // The ground item comes out of the mortar: from the anchor if Start found one, else from the
    // mortar view's position. With neither it stays at its cell, where it was created.
    if (_mortarAnchor) view->node().setPosition(_mortarAnchor->position());
    else if (_d.mortarView) view->node().setPosition(_d.mortarView->transform().position());
    Raise(view);
    _d.fieldState->trackedMovingItem().SetValue(cell->itemReactive());
    FlyToCell(view, *cell, {});
}

void MergeFieldView::OnFedToFlask(const std::shared_ptr<Field::FieldItem>& item) {
    const Field::HexCell* cell = item ? (*_d.fieldState)[item->coordinates] : nullptr;
    ItemView* view = cell ? Item(cell->index()) : nullptr;
    if (!view) return;
    // The slot is freed before the flight, so another item can take the cell while this picture is
    // still travelling. From here on the view is out of the registry and is released with
    // RemoveItemView.
    _items[cell->index()] = nullptr;
    if (_d.animator && _flaskAnchor) {
        platform::scene::Ref<platform::scene::Node> alive = &view->node();
        _d.animator->FedToFlask(*view, _flaskAnchor->position(), [this, view, alive] {
            // The view's node may be gone before the flight ends; then nothing is left to release.
            if (alive) RemoveItemView(view);
        });
        return;
    }
    RemoveItemView(view);
}

void MergeFieldView::OnPinged(const std::shared_ptr<Field::FieldItem>& item) {
    const Field::HexCell* cell = item ? (*_d.fieldState)[item->coordinates] : nullptr;
    ItemView* view = cell ? Item(cell->index()) : nullptr;
    if (view && _d.animator) _d.animator->PingItem(*view);
}

void MergeFieldView::OnHighlight(const std::string& itemId, bool includeGenerators) {
    // With no animator there is nothing to ping with, so the generator lookup is skipped as well.
    if (itemId.empty() || !_d.animator) return;
    std::map<std::string, const Field::GeneratorConfig*> generators;
    if (includeGenerators) {
        const auto& descriptors = _d.staticDataService->itemDescriptors().descriptors();
        auto found = descriptors.find(itemId);
        // An id without a descriptor has no category to search by, so the request ends here with
        // nothing pinged.
        if (found == descriptors.end()) return;
        generators = _d.staticDataService->generatorConfigs().GetSourcesOfCategory(found->second.categoryId, &descriptors);
    }
    // Pings each view whose id is the requested one and, if generators were asked for, each whose
    // id is a key among the sources of that item's category. Several copies on the field are
    // pinged together.
    for (ItemView* view : _items) {
        if (!view || !view->data()) continue;
        const std::string& id = view->data()->descriptor().id;
        if (id == itemId || (includeGenerators && generators.contains(id))) _d.animator->PingItem(*view);
    }
}

} // namespace Orchardy::Scripts::MergeScreen
