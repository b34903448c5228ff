/*
 * Keeps the item views of the board in slots numbered by cell index and plays what the service
 * reports about them. Input is passed to the service and the shared state; only picking up,
 * dragging and releasing also touch a view directly. The service's events then come back to the
 * handlers, which update the slots at once and leave flights and bursts to the animator. Construct
 * must come before Start, which creates the first views and the overlays and then subscribes.
 */
#include "mini_merge/views/MiniMergeFieldView.h"

#include "mini_merge/animation/MiniMergeFieldAnimator.h"
#include "mini_merge/config/MiniMergeEventConfig.h"
#include "mini_merge/input/MiniMergeFieldInteraction.h"
#include "mini_merge/model/MiniMergeCell.h"
#include "mini_merge/model/MiniMergeFieldItem.h"
#include "mini_merge/model/MiniMergeFieldState.h"
#include "mini_merge/service/MiniMergeFieldService.h"
#include "mini_merge/views/MiniMergeAssetResolver.h"
#include "mini_merge/views/MiniMergeFieldItemSelection.h"
#include "mini_merge/views/MiniMergeItemFactory.h"
#include "mini_merge/views/MiniMergeItemView.h"
#include "mini_merge/views/MiniMergeMergeCandidateIndicator.h"

#include "core/audio/AudioPaths.h"
#include "core/audio/HapticTap.h"
#include "core/audio/IHapticService.h"
#include "core/audio/ISoundService.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/view/SpriteRenderer.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Orchardy::Scripts::MiniMerge {

using Core::Audio::HapticPresets;
using MergeField::HexCoordinates;
using ItemPtr = std::shared_ptr<MiniMergeFieldItem>;

namespace {

// A cell's centre in the world, under the field view's transform.
platform::Vector3 WorldOf(const platform::scene::Node& field, HexCoordinates coordinates) {
    const platform::Vector3 local = HexCoordinates::ToPosition(coordinates);
    const platform::Vector2 world = field.TransformPoint(platform::Vector2{local.x, local.y});
    // Only x and y pass through the field's transform; depth is a plain sum, so a field at z 2
    // with a local z of 0.5 gives 2.5 whatever the field's scale.
    return {world.x, world.y, field.position().z + local.z};
}

} // namespace

void MiniMergeFieldView::Construct(Dependencies dependencies) {
    _d = std::move(dependencies);
    // One empty slot for each cell. Without a state there are no slots at all, and operator[] then
    // answers null for any index.
    _items.assign(_d.state ? static_cast<size_t>(_d.state->cellTotalCount()) : 0, nullptr);
}

MiniMergeItemView* MiniMergeFieldView::operator[](int index) const {
    // An index out of range gives null just as an empty slot does, so callers need a single null
    // test.
    return index >= 0 && index < static_cast<int>(_items.size()) ? _items[static_cast<size_t>(index)] : nullptr;
}

MiniMergeItemView* MiniMergeFieldView::CreateItemView(const ItemPtr& item) { return _d.itemFactory->Produce(item); }

// Releases a view without looking at the slots. A view that sits in a slot has to go through
// RemoveItemViewAt instead, or the slot would keep pointing at a released view.
void MiniMergeFieldView::RemoveItemView(MiniMergeItemView* view) {
    if (!view) {
        platform::Log::Error("MiniMergeFieldView.RemoveItemView: item is null");
        return;
    }
    _d.itemFactory->Release(view);
}

void MiniMergeFieldView::Start() {
    // A call that comes before the state and service are set leaves _started false, so a later
    // call can still do the work. Once it has run, further calls do nothing, which keeps views and
    // subscriptions from doubling.
    if (_started || !_d.state || !_d.service) return;
    _started = true;
    for (const auto& cell : _d.state->cells())
        if (cell && cell->hasItem()) CreateItemViewAt(cell->index(), cell->itemReactive(), cell->coordinates());

    if (_d.templates && !_d.config->selectionViewPrefab.empty()) {
        if (platform::scene::Node* frame = _d.templates->Instantiate(_d.config->selectionViewPrefab, node())) {
            // Centres the frame on the field but keeps the depth its template gave it.
            frame->setLocalPosition({0, 0, frame->localPosition().z});
            _selection = frame->GetComponent<MiniMergeFieldItemSelection>();
            if (_selection) _selection->Setup(*_d.state, _d.service->cellItemPingedRx(), _d.config.get());
            else platform::Log::Error("[MiniMergeFieldView] the selection template '{}' has no MiniMergeFieldItemSelection",
                                      _d.config->selectionViewPrefab);
        }
    }
    if (_d.templates && !_d.config->mergeCandidateVfxPrefab.empty()) {
        if (platform::scene::Node* glow = _d.templates->Instantiate(_d.config->mergeCandidateVfxPrefab, node())) {
            glow->SetParent(&node(), false);
            MiniMergeMergeCandidateIndicator::ApplyRendering(*glow, node().layer(), _d.renderingConfig.activeItemLayerId);
            _candidateIndicator = glow->AddComponent<MiniMergeMergeCandidateIndicator>();
            _candidateIndicator->Setup(_d.state, this, glow->GetComponentInChildren<platform::view::SpriteRenderer>(true));
        }
    }
    // Comes last, so that events arriving from here on find the slots already filled.
    Subscribe();
}

void MiniMergeFieldView::Subscribe() {
    MiniMergeFieldInteraction* in = _d.input;
    MiniMergeFieldService& service = *_d.service;
    MiniMergeFieldState& state = *_d.state;
    if (in) {
#ifdef FENNWICK_DEV_TOOLS
        // The development history answers the undo and redo keys in development builds only.
        in->onUndo().Subscribe([&service](const rx::Unit&) { service.UndoDev(); }).AddTo(collector);
        in->onRedo().Subscribe([&service](const rx::Unit&) { service.RedoDev(); }).AddTo(collector);
#endif
        in->onFocus()
            .Subscribe([this, &service, &state](const ItemPtr& item) {
                // A new touch drops the merge candidate of an earlier drag before the focus moves.
                state.mergedItemCandidate().SetValue(nullptr);
                if (_d.hapticService) _d.hapticService->PlayTap(HapticPresets::ITEM_TOUCH);
                service.FocusOnItem(item);
            })
            .AddTo(collector);
        // The true asks for the ping that SelectWithoutPingIfNone leaves out by passing false.
        in->onSelect().Subscribe([&service](const ItemPtr& item) { service.SelectItem(item, true); }).AddTo(collector);
        in->onActivatedTrigger().Subscribe([&service](const ItemPtr& item) { service.TriggerItem(item); }).AddTo(collector);
        in->onDeselect().Subscribe([&service](const rx::Unit&) { service.Deselect(); }).AddTo(collector);
        in->onCaptured().Subscribe([this](const ItemPtr& item) { HandleCaptured(item); }).AddTo(collector);
        in->onMoved()
            .Subscribe([this, &state](const platform::Vector2& point) {
                // The view is looked up anew on each move, so with no captured item, or with its
                // view gone, the move is ignored.
                if (MiniMergeItemView* view = ViewOfItem(state.capturedItemRx().Value())) _d.animator->FollowPointer(*view, point.x, point.y);
            })
            .AddTo(collector);
        in->onReleased()
            .Subscribe([this](MergeScreen::IItemCatcher* target) { HandleReleased(dynamic_cast<MiniMergeCell*>(target)); })
            .AddTo(collector);
        in->onMergeCandidateUpdate().Subscribe([&state](const ItemPtr& item) { state.mergedItemCandidate().SetValue(item); }).AddTo(collector);
    }
    service.cellItemReturnedRx().Subscribe([this](MiniMergeCell* cell) { HandleReturned(cell); }).AddTo(collector);
    service.cellItemsSwappedRx()
        .Subscribe([this](const MiniMergeFieldService::CellPair& pair) { HandleSwapped(pair.first, pair.second); })
        .AddTo(collector);
    service.cellItemsMergedRx()
        .Subscribe([this](const MiniMergeFieldService::CellPair& pair) { HandleMerged(pair.first, pair.second); })
        .AddTo(collector);
    service.cellItemPingedRx()
        .Subscribe([this](const ItemPtr& item) {
            if (MiniMergeItemView* view = ViewOfItem(item)) _d.animator->PingItem(*view);
        })
        .AddTo(collector);
    service.itemsProducedCommandRx()
        .Subscribe([this](const std::pair<HexCoordinates, MiniMergeCell*>& produced) { HandleProduced(produced.first, produced.second); })
        .AddTo(collector);
    service.itemSpawnedFromOriginRx()
        .Subscribe([this](const std::pair<MiniMergeCell*, platform::Vector3>& spawned) {
            // Unlike HandleProduced, the starting point comes with the event and need not be the
            // centre of a cell.
            if (spawned.first && spawned.first->hasItem()) PlayProduceAppearance(*spawned.first, spawned.first->coordinates(), spawned.second);
        })
        .AddTo(collector);
    service.cellItemUpdateRx()
        .Subscribe([this](MiniMergeCell* cell) {
            if (!cell) return;
            // This path creates but does not replace: if the slot is still filled,
            // CreateItemViewAt throws.
            if (cell->hasItem()) CreateItemViewAt(cell->index(), cell->itemReactive(), cell->coordinates());
            else RemoveItemViewAt(cell->index());
        })
        .AddTo(collector);
    service.itemCollectedRx()
        .Subscribe([this](const std::tuple<MiniMergeCell*, ItemPtr, int>& collected) {
            HandleItemCollected(std::get<0>(collected), std::get<1>(collected), std::get<2>(collected));
        })
        .AddTo(collector);
}

// The service announces a new item only for a cell whose view is gone;
// anything else is a fault of the board's wiring.
void MiniMergeFieldView::CreateItemViewAt(int index, const ItemPtr& item, HexCoordinates coordinates) {
    if ((*this)[index]) throw std::logic_error(fmt::format("Item view already exists at {0}", index));
    MiniMergeItemView* view = CreateItemView(item);
    // The factory may return nothing. The slot then stays empty, which is why the handlers test
    // the view again after creating it.
    if (!view) return;
    // New views start on the resting layer; whoever makes one fly lifts it to the active layer and
    // puts it back on landing.
    view->SetSortingLayer(_d.renderingConfig.itemLayerId);
    view->node().setLocalPosition(HexCoordinates::ToPosition(coordinates));
    _items[static_cast<size_t>(index)] = view;
}

void MiniMergeFieldView::RemoveItemViewAt(int index) {
    MiniMergeItemView* view = (*this)[index];
    if (!view) {
        platform::Log::Error("MiniMergeFieldView.RemoveItemViewAt: item is null");
        return;
    }
    _d.itemFactory->Release(view);
    // Emptied together with the release, so that no handler reaches the released view and
    // CreateItemViewAt accepts the index again.
    _items[static_cast<size_t>(index)] = nullptr;
}

// Goes from the item's coordinates to the cell and from the cell's index to the slot. It does not
// check that the view found shows this very item, so the coordinates must agree with the slots
// when it is called.
MiniMergeItemView* MiniMergeFieldView::ViewOfItem(const ItemPtr& item) const {
    if (!item || !_d.state) return nullptr;
    MiniMergeCell* cell = (*_d.state)[item->coordinates];
    return cell ? (*this)[cell->index()] : nullptr;
}

void MiniMergeFieldView::PlaySound(const std::string& path) const {
    if (_d.soundService) _d.soundService->Play(path);
}

void MiniMergeFieldView::HandleCaptured(const ItemPtr& item) {
    // The old selection is dropped before the item is marked as captured. That leaves the
    // selection empty, which is what later lets SelectWithoutPingIfNone select the item when it
    // lands.
    _d.service->Deselect();
    _d.state->capturedItem().SetValue(item);
    // HandleReleased clears capturedItem but leaves this value as it is.
    _d.state->trackedMovingItem().SetValue(item);
    if (MiniMergeItemView* view = ViewOfItem(item)) view->SetSortingLayer(_d.renderingConfig.activeItemLayerId);
    if (_d.hapticService) _d.hapticService->PlayTap(HapticPresets::ITEM_PICK_UP);
}

void MiniMergeFieldView::HandleReleased(MiniMergeCell* target) {
    if (MiniMergeItemView* view = ViewOfItem(_d.state->capturedItemRx().Value()))
        view->SetSortingLayer(_d.renderingConfig.activeItemLayerId);
    if (_d.hapticService) _d.hapticService->PlayTap(HapticPresets::ITEM_LAND);
    // The target may be null and is passed on as it is. No view is moved here: the flights start
    // in the handlers of the returned, swapped and merged events.
    _d.service->MoveCapturedItemToTargetCell(target);
    // Cleared only after the move, because both the view lookup above and the service's move
    // depend on the captured item.
    _d.state->capturedItem().SetValue(nullptr);
}

void MiniMergeFieldView::SelectWithoutPingIfNone(MiniMergeCell* cell) {
    // Runs when a flight ends. If the player has selected another item in the meantime, that
    // choice stands; if the cell has been emptied, nothing is selected.
    if (!_d.state->selectedItemRx().Value() && cell && cell->hasItem()) _d.service->SelectItem(cell->itemReactive(), false);
}

void MiniMergeFieldView::HandleReturned(MiniMergeCell* cell) {
    MiniMergeItemView* view = cell ? (*this)[cell->index()] : nullptr;
    if (!view) return;
    view->SetSortingLayer(_d.renderingConfig.activeItemLayerId);
    // The view can be gone before the flight ends, so the callback holds a Ref and tests it
    // instead of keeping the bare pointer.
    platform::scene::Ref<MiniMergeItemView> held(view);
    _d.animator->FlyToCell(*view, *cell, nullptr, [this, held, cell] {
        if (MiniMergeItemView* alive = held.get()) alive->SetSortingLayer(_d.renderingConfig.itemLayerId);
        // Stands outside the test on the view because it depends only on the cell and the current
        // selection.
        SelectWithoutPingIfNone(cell);
    });
}

void MiniMergeFieldView::HandleSwapped(MiniMergeCell* source, MiniMergeCell* target) {
    if (!source || !target) return;
    MiniMergeItemView* moving = (*this)[source->index()];
    // May be null: dropping onto an empty cell works the same way, the source slot becoming empty
    // and only one view flying.
    MiniMergeItemView* other = (*this)[target->index()];
    // The slots follow the cells at once; the flights only catch up.
    _items[static_cast<size_t>(source->index())] = other;
    // With view A in slot 3 and view B in slot 7, slot 3 now holds B and slot 7 holds A. Both
    // pointers were read beforehand, so neither is lost to the overwriting.
    _items[static_cast<size_t>(target->index())] = moving;
    if (moving) {
        moving->SetSortingLayer(_d.renderingConfig.activeItemLayerId);
        platform::scene::Ref<MiniMergeItemView> held(moving);
        _d.animator->FlyToCell(*moving, *target, nullptr, [this, held, target] {
            if (MiniMergeItemView* alive = held.get()) alive->SetSortingLayer(_d.renderingConfig.itemLayerId);
            SelectWithoutPingIfNone(target);
        });
    }
    if (other) {
        other->SetSortingLayer(_d.renderingConfig.activeItemLayerId);
        platform::scene::Ref<MiniMergeItemView> held(other);
        // The displaced item only goes back to its resting layer; selecting on landing is left to
        // the item that was moved.
        _d.animator->FlyToCell(*other, *source, nullptr, [this, held] {
            if (MiniMergeItemView* alive = held.get()) alive->SetSortingLayer(_d.renderingConfig.itemLayerId);
        });
    }
}

// Rebuilds both cells from the model, which already holds the outcome, while the slots still show
// the pair from before the merge. Old views therefore go before new ones are made, as
// CreateItemViewAt throws on a filled slot.
void MiniMergeFieldView::HandleMerged(MiniMergeCell* source, MiniMergeCell* target) {
    if (!source || !target) return;
    if (MiniMergeItemView* view = (*this)[source->index()]) {
        // The pair's level, not the result's.
        if (view->data()) PlaySound(Core::Audio::AudioPaths::MergeGroup::GetMergeClipPath(view->data()->descriptor().lvl));
        // Follows the choice of the clip, since the level is read from the view that is released
        // here.
        RemoveItemViewAt(source->index());
    }
    // If the source cell holds an item after the merge, it gets a view in place, without the
    // appearing animation kept for the result.
    if (source->hasItem()) CreateItemViewAt(source->index(), source->itemReactive(), source->coordinates());
    // Tested first because RemoveItemViewAt logs an error on an empty slot, and an empty slot is
    // no fault here.
    if ((*this)[target->index()]) RemoveItemViewAt(target->index());
    if (!target->hasItem()) return;
    CreateItemViewAt(target->index(), target->itemReactive(), target->coordinates());
    if (MiniMergeItemView* result = (*this)[target->index()]) _d.animator->AppearMergeResult(target->itemReactive(), *result, {});
}

void MiniMergeFieldView::HandleProduced(HexCoordinates generator, MiniMergeCell* cell) {
    if (!cell) return;
    if (!cell->hasItem()) {
        // A cell reported without an item just loses any view it still has, with no sound or
        // flight.
        if ((*this)[cell->index()]) RemoveItemViewAt(cell->index());
        return;
    }
    PlayProduceAppearance(*cell, generator, WorldOf(node(), generator));
}

// Shared by items from a generator cell and items from a free point. The target slot must be
// empty. The slot is filled at once under the target's index, though the view itself still stands
// at its origin.
void MiniMergeFieldView::PlayProduceAppearance(MiniMergeCell& cell, HexCoordinates initialCoordinates, platform::Vector3 fromPosition) {
    CreateItemViewAt(cell.index(), cell.itemReactive(), initialCoordinates);
    MiniMergeItemView* view = (*this)[cell.index()];
    // When no view was made, neither the sound nor the counter is touched.
    if (!view) return;
    // Each later produced item draws in front of the earlier ones.
    view->node().setPosition({fromPosition.x, fromPosition.y, -0.001f * static_cast<float>(_producedItemCount)});
    // Raised after use: counts of 0, 1 and 2 give starting depths of 0, -0.001 and -0.002.
    ++_producedItemCount;
    view->SetSortingLayer(_d.renderingConfig.activeItemLayerId);
    PlaySound(Core::Audio::AudioPaths::MergeGroup::GenerateItemClip);
    // The view has just been moved off its cell's depth, so the flight is also given the world
    // depth of the cell it is bound for.
    const float depth = WorldOf(node(), cell.coordinates()).z;
    platform::scene::Ref<MiniMergeItemView> held(view);
    _d.animator->GeneratedFlyToCell(cell.itemReactive(), *view, cell, depth, nullptr, [this, held] {
        if (MiniMergeItemView* alive = held.get()) alive->SetSortingLayer(_d.renderingConfig.itemLayerId);
    });
}

// The item comes as its own argument, so the burst does not depend on the cell still holding it.
void MiniMergeFieldView::HandleItemCollected(MiniMergeCell* cell, const ItemPtr& item, int points) {
    if (!cell) return;
    if ((*this)[cell->index()]) RemoveItemViewAt(cell->index());
    // The view is removed whatever the points; the burst is played only for a positive amount, so
    // 0 points clears the cell quietly.
    if (points <= 0 || !item) return;
    // A missing resolver ends in the same logged exit as an id without a picture.
    const platform::render::Sprite* sprite = _d.assetResolver ? _d.assetResolver->GetSprite(item->descriptor().id) : nullptr;
    if (!sprite) {
        platform::Log::Error("MiniMergeFieldView.HandleItemCollected: no sprite for '{}', skipping collect burst", item->descriptor().id);
        return;
    }
    // Needs only a position and a sprite, so it can play although the view has already been
    // released.
    _d.animator->PlayCollect(WorldOf(node(), cell->coordinates()), *sprite);
}

} // namespace Orchardy::Scripts::MiniMerge
