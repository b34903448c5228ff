/*
 * Subscribes to the board's model and forwards its changes to the traveler event, the side product
 * queue and the stash recomputer. A merge result can unlock the stage's door and queue side
 * products, a cell change can mark an item as discovered, and a collected item or a collections
 * change triggers a new stash computation. Except for the event, each collaborator may be null,
 * and the wiring that depends on it is then skipped.
 */
#include "events/mini_merge/traveler/MiniMergeTravelerBoardLink.h"

#include "events/mini_merge/traveler/MiniMergeTravelerEvent.h"
#include "events/mini_merge/traveler/MiniMergeTravelerStashRecomputer.h"
#include "mini_merge/model/MiniMergeCell.h"
#include "mini_merge/model/MiniMergeFieldItem.h"
#include "mini_merge/model/MiniMergeFieldState.h"
#include "mini_merge/model/MiniMergeSideProductQueue.h"
#include "mini_merge/service/MiniMergeFieldService.h"

#include "platform/core/Log.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

MiniMergeTravelerBoardLink::MiniMergeTravelerBoardLink(MiniMergeTravelerEvent& travelerEvent,
                                                       std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldService> fieldService,
                                                       std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldState> fieldState,
                                                       std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeSideProductQueue> sideProductQueue,
                                                       std::shared_ptr<MiniMergeTravelerStashRecomputer> stashRecomputer)
    : _travelerEvent(travelerEvent), _fieldService(std::move(fieldService)), _fieldState(std::move(fieldState)),
      _sideProductQueue(std::move(sideProductQueue)), _stashRecomputer(std::move(stashRecomputer)),
      // The key is this stage's: the scene is rebuilt for the next one.
      _mergeWatcher(travelerEvent.currentStageKeyItemId(), travelerEvent.mergeProducts()),
      _discoveryWatcher([&travelerEvent](const std::string& id) { travelerEvent.MarkDiscovered(id); }),
      _bootDiscoveryWatcher([&travelerEvent](const std::string& id) { travelerEvent.MarkDiscoveredAtBoot(id); }) {}

// The subscribed lambdas capture this, so the subscriptions have to end before the members they
// use are destroyed.
MiniMergeTravelerBoardLink::~MiniMergeTravelerBoardLink() { _subscriptions.Dispose(); }

void MiniMergeTravelerBoardLink::Initialize() {
    using Item = std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldItem>;
    if (_fieldService)
        _fieldService->itemMergedResultRx()
            .Subscribe([this](const Item& result) {
                // A merge may report a null result; it is evaluated as an empty id.
                const std::string id = result ? result->descriptor().id : std::string();
                const auto [isKey, sideProducts] = _mergeWatcher.Evaluate(id);
                // The check on hasKeyRx keeps a second merge of the key item from setting the key
                // and logging the unlock again.
                if (isKey && !_travelerEvent.hasKeyRx().Value()) {
                    _travelerEvent.SetHasKey(true);
                    platform::Log::Info("[MiniMergeTravelerBoardLink] stage {} key item '{}' merged — the door is unlocked.",
                                        _travelerEvent.currentStage(), id);
                }
                // Side products are queued whether or not the result was the key. The merged item
                // goes along with each of them.
                if (_sideProductQueue)
                    for (const auto& sideProduct : sideProducts) _sideProductQueue->Enqueue(sideProduct, result);
            })
            .AddTo(_subscriptions);
    if (_fieldState) {
        // Runs before the cell subscriptions are made, so items already visible when the board
        // opens reach MarkDiscoveredAtBoot first. Later changes go to MarkDiscovered through the
        // other watcher.
        _bootDiscoveryWatcher.ScanBoard(_fieldState->cells());
        for (const auto& owned : _fieldState->cells()) {
            const Orchardy::Scripts::MiniMerge::MiniMergeCell* cell = owned.get();
            if (!cell) continue;
            // Visibility depends on both the cell's state and its item, so both are watched:
            // opening a cell can reveal an item that was there before, and a new item can land in
            // a cell that is already open. The lambdas keep a raw cell pointer, so the cells must
            // outlive these subscriptions.
            cell->stateRx().Subscribe([this, cell](const MergeField::ECellState&) { _discoveryWatcher.EvaluateCell(cell); }).AddTo(_subscriptions);
            cell->itemRx().Subscribe([this, cell](const Item&) { _discoveryWatcher.EvaluateCell(cell); }).AddTo(_subscriptions);
        }
    }
    if (_stashRecomputer) {
        if (_fieldService)
            _fieldService->itemCollectedRx()
                .Subscribe([this](const auto&) { _stashRecomputer->Recompute(); })
                .AddTo(_subscriptions);
        // Does not depend on the field service, so the stash follows collection changes even when
        // there is no service.
        _travelerEvent.collectionsChanged().Subscribe([this](const rx::Unit&) { _stashRecomputer->Recompute(); }).AddTo(_subscriptions);
    }
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
