#pragma once
#include "merge_field/commands/FieldCommandHistory.h"
#include "merge_field/model/HexCoordinates.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/math/Vector.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Observable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

namespace platform {
class Random;
}

namespace Orchardy::Scripts::Core::Audio {
class ISoundService;
}

namespace Orchardy::Scripts::Rewards {
class IEnergyStorage;
}

namespace Orchardy::Scripts::MergeField {
struct FieldItemState;
class IFieldCommand;
}

namespace Orchardy::Scripts::MiniMerge {

class IMiniMergeAuxItemConfigSource;
class IMiniMergeCollectGate;
class IMiniMergeCollectValueSource;
class IMiniMergeSideProductFallback;
class IReadOnlyMiniMergeFieldState;
class MiniMergeCell;
class MiniMergeEventConfig;
class MiniMergeFieldItem;
class MiniMergeFieldState;
class MiniMergeGeneratorItem;
class MiniMergeItemCreator;
class MiniMergeProgressService;
class MiniMergeSideProductQueue;

struct ItemHighlightRequest {
    std::string itemId;
    bool includeGenerators = false;

    bool operator==(const ItemHighlightRequest&) const = default;
};

// The board's rules: taps and drops become commands, and the board announces
// what happened on its streams (synchronously). Every command goes into the
// development history; the player's history takes only removes asked for it.
// Queued side products are placed in the frame after board events.
class MiniMergeFieldService final : public di::IInitializable, public di::IDisposable {
public:
    enum class EActionStatus { None = 0, Success = 1, NoSpace = 2, NoEnergy = 3, NoCharges = 4 };

    using ItemPtr = std::shared_ptr<MiniMergeFieldItem>;
    using CellPair = std::pair<MiniMergeCell*, MiniMergeCell*>;

    // Collaborators in the order the board binds them. Required: fieldState,
    // config, itemCreator, progress. The rest may stay null: no energy (only
    // free generators produce), no sound, no auxiliary source, the shared
    // null collect value and instant gate, no side-product queue or fallback.
    struct Dependencies {
        std::shared_ptr<MiniMergeFieldState> fieldState;
        std::shared_ptr<const MiniMergeEventConfig> config;
        std::shared_ptr<MiniMergeItemCreator> itemCreator;
        std::shared_ptr<Rewards::IEnergyStorage> energy;
        std::shared_ptr<Core::Audio::ISoundService> sound;
        std::shared_ptr<MiniMergeProgressService> progress;
        std::shared_ptr<const IMiniMergeAuxItemConfigSource> auxItemConfigSource;
        std::shared_ptr<IMiniMergeCollectValueSource> collectValueSource;
        std::shared_ptr<IMiniMergeCollectGate> collectGate;
        std::shared_ptr<MiniMergeSideProductQueue> sideProductQueue;
        std::shared_ptr<IMiniMergeSideProductFallback> sideProductFallback;
        // One value per frame; when absent, every frame of the current frame loop.
        std::optional<rx::Observable<rx::Unit>> frameTick;
        // The generators' weighted picks; the process generator when absent.
        std::function<double()> random01;
        // The leaves clip of opening merges; the process generator when null.
        std::shared_ptr<platform::Random> clipRandom;
    };

    explicit MiniMergeFieldService(Dependencies dependencies);
    ~MiniMergeFieldService() override;

    void Initialize() override;
    void Dispose() override;
    const rx::IReadOnlyReactiveProperty<bool>& isInitialised() const { return _isInitialised; }

    const IReadOnlyMiniMergeFieldState& fieldState() const;

    // A tap on an item.
    EActionStatus TriggerItem(const ItemPtr& item);
    void SelectItem(const ItemPtr& item, bool withPing);
    void FocusOnItem(const ItemPtr& item);
    void Deselect();

    EActionStatus GetGeneratorStatus(const ItemPtr& item, std::shared_ptr<MiniMergeGeneratorItem>& generator) const;
    EActionStatus TryTriggerGenerator(const ItemPtr& item);
    EActionStatus ProduceWith(const std::shared_ptr<MiniMergeGeneratorItem>& generator);
    EActionStatus TriggerGeneratorAction(const std::shared_ptr<MiniMergeGeneratorItem>& generator) { return ProduceWith(generator); }
    EActionStatus ProduceRandom(const std::shared_ptr<MiniMergeGeneratorItem>& generator) { return ProduceWith(generator); }

    EActionStatus RequestCollect(MiniMergeCell& cell, const ItemPtr& item);
    EActionStatus CollectItem(MiniMergeCell& cell, const ItemPtr& item, int points);
    void Remove(const ItemPtr& item, bool isWriteToHistory);

    // A drop of the captured item on a cell (null: nowhere).
    void MoveCapturedItemToTargetCell(MiniMergeCell* targetCell);

    bool TrySpawnItem(const std::string& itemId, std::optional<platform::Vector3> spawnOrigin = std::nullopt,
                      std::optional<MergeField::HexCoordinates> spiralCenter = std::nullopt);
    bool DebugSpawn(const std::string& itemId) { return TrySpawnItem(itemId); }
    void ClearField(bool clearGenerators);
    void HighlightItems(const std::string& itemId, bool includeProducerGenerators);
    // With no cell given, the first free open cell (std::runtime_error "No empty cells" when none).
    ItemPtr CreateFieldItemFromState(const MergeField::FieldItemState& itemState, MiniMergeCell*& cell);

    void Undo() { _playerHistory.Undo(); }
    void UndoDev() { _devHistory.Undo(); }
    void RedoDev() { _devHistory.Redo(); }
    const MergeField::FieldCommandHistory& devHistory() const { return _devHistory; }
    const MergeField::FieldCommandHistory& playerHistory() const { return _playerHistory; }

    rx::Observable<ItemPtr> cellItemPingedRx() const { return _cellItemPinged.AsObservable(); }
    rx::Observable<ItemHighlightRequest> itemHighlightRequestedRx() const { return _itemHighlightRequested.AsObservable(); }
    rx::Observable<MiniMergeCell*> cellItemUpdateRx() const { return _cellItemUpdate.AsObservable(); }
    rx::Observable<MiniMergeCell*> cellItemReturnedRx() const { return _cellItemReturned.AsObservable(); }
    rx::Observable<CellPair> cellItemsSwappedRx() const { return _cellItemsSwapped.AsObservable(); }
    rx::Observable<CellPair> cellItemsMergedRx() const { return _cellItemsMerged.AsObservable(); }
    rx::Observable<ItemPtr> itemMergedResultRx() const { return _itemMergedResult.AsObservable(); }
    rx::Observable<std::pair<MergeField::HexCoordinates, MiniMergeCell*>> itemsProducedCommandRx() const {
        return _itemsProduced.AsObservable();
    }
    rx::Observable<std::pair<ItemPtr, EActionStatus>> generatorTriggerStatusRx() const { return _generatorTriggerStatus.AsObservable(); }
    rx::Observable<std::tuple<MiniMergeCell*, ItemPtr, int>> itemCollectedRx() const { return _itemCollected.AsObservable(); }
    rx::Observable<std::pair<MiniMergeCell*, platform::Vector3>> itemSpawnedFromOriginRx() const {
        return _itemSpawnedFromOrigin.AsObservable();
    }

private:
    MiniMergeCell* CellOf(const MiniMergeFieldItem& item) const;
    bool IsOnOpenCell(const MiniMergeFieldItem& item, MiniMergeCell*& cell) const;
    void SubscribeItemChanges();
    void SubscribeSideProductDrain();
    void DrainSideProducts();
    void SendToFallback(const std::string& itemId);
    void Merge(MiniMergeCell& source, MiniMergeCell& target);
    void Record(std::shared_ptr<MergeField::IFieldCommand> command) { _devHistory.Add(std::move(command)); }

    Dependencies _d;
    rx::ReactiveProperty<bool> _isInitialised{false};
    MergeField::FieldCommandHistory _devHistory;
    MergeField::FieldCommandHistory _playerHistory;
    rx::CompositeDisposable _subscriptions;
    bool _drainPending = false;

    rx::Subject<ItemPtr> _cellItemPinged;
    rx::Subject<ItemHighlightRequest> _itemHighlightRequested;
    rx::Subject<MiniMergeCell*> _cellItemUpdate;
    rx::Subject<MiniMergeCell*> _cellItemReturned;
    rx::Subject<CellPair> _cellItemsSwapped;
    rx::Subject<CellPair> _cellItemsMerged;
    rx::Subject<ItemPtr> _itemMergedResult;
    rx::Subject<std::pair<MergeField::HexCoordinates, MiniMergeCell*>> _itemsProduced;
    rx::Subject<std::pair<ItemPtr, EActionStatus>> _generatorTriggerStatus;
    rx::Subject<std::tuple<MiniMergeCell*, ItemPtr, int>> _itemCollected;
    rx::Subject<std::pair<MiniMergeCell*, platform::Vector3>> _itemSpawnedFromOrigin;
};

} // namespace Orchardy::Scripts::MiniMerge
