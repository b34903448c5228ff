#pragma once
#include "merge_field/commands/FieldCommandHistory.h"
#include "merge_field/service/IMergeFieldService.h"
#include "merge_field/service/MergeFieldStreams.h"
#include "platform/core/Random.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/math/Rect.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Core::Audio {
class ISoundService;
}
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::Rewards {
class ICurrencyService;
class IPendingRewardService;
}

namespace Orchardy::Scripts::MergeField {

class HexCell;
class IFieldCommand;
class IGeneratorRules;
class IItemDiscoveryService;
class IReadOnlyMergeFieldState;
class MergeFieldConfig;
class MergeFieldState;
class MergeScreenItemCreator;
struct FieldItemState;

// The rules of the merge field: the field changes only through the commands
// this service builds, and every change is published on `streams()` before
// the call returns. One per merge screen.
class MergeFieldService final : public IMergeFieldService, public di::IInitializable, public di::IDisposable {
public:
    struct Dependencies {
        std::shared_ptr<MergeScreenItemCreator> itemCreator;
        std::shared_ptr<MergeFieldState> fieldState;
        std::shared_ptr<Rewards::ICurrencyService> currencyService;
        std::shared_ptr<const Data::IStaticDataService> staticDataService;
        std::shared_ptr<MergeFieldConfig> mergeFieldConfig;
        // Optional from here on.
        std::shared_ptr<Core::Audio::ISoundService> soundService;
        std::shared_ptr<IItemDiscoveryService> itemDiscovery;
        // Items the field cannot hold on load wait here.
        std::shared_ptr<Rewards::IPendingRewardService> pendingRewards;
        rx::MessageBroker* broker = nullptr;
        // The player's day of the story (from 1); without it every day is introductory (no bubbled copies).
        std::function<int32_t()> currentDay;
        // The order prepared on the pot cells, -1 for none; without it there is none.
        std::function<int32_t()> preparedOrderId;
        uint64_t randomSeed = 0x5EEDF00DULL;
        // Commands the developer history keeps; 0 (the game's default): none is kept.
        // Only development builds have that history at all.
        size_t devHistoryLength = 0;
    };

    explicit MergeFieldService(Dependencies dependencies);
    ~MergeFieldService() override;

    // IMergeFieldService
    const rx::IReadOnlyReactiveProperty<bool>& isInitialised() const override { return _isInitialised; }
    const rx::IReadOnlyReactiveProperty<EEnergySpendMode>& energySpendMode() const override { return _energySpendMode; }
    EActionStatus TryPlacePendingRewardItem(const std::string& itemId, platform::Vector3 position,
                                            const std::optional<std::string>& flightFlavor) override;
    // None (with a warning) until the production rules are plugged in.
    EActionStatus TryTriggerGenerator(const std::shared_ptr<FieldItem>& item) override;
    EActionStatus GetGeneratorStatus(const std::shared_ptr<FieldItem>& item, GeneratorFieldItem*& generator) override;
    void HighlightItems(const std::string& itemId, bool includeProducerGenerators) override;

    void Initialize() override;
    void Dispose() override;

    const IReadOnlyMergeFieldState& fieldState() const;
    const MergeFieldStreams& streams() const { return _streams; }

    // Selection and focus.
    void SelectItem(std::shared_ptr<FieldItem> item, bool isWriteToHistory);
    void FocusOnItem(std::shared_ptr<FieldItem> item);
    void Deselect();

    void CollectItem(std::shared_ptr<FieldItem> item, platform::Rect target, std::function<void()> onCollected);
    void CurrencyRewardFromMerge(const CellCurrencyRewardData& data);

    // Drops of the captured item: on a cell (null: the plain return), on the pot table.
    void MoveCapturedItemToTargetCell(HexCell* targetCell);
    bool MoveCapturedItemToSpecialCell();
    // Moves one cell's item to another (swapping with what stands there), as a drag onto an open cell does.
    void MoveItem(HexCell& source, HexCell& target) { Swap(source, target); }
    void MoveItemsToPot();
    void MoveItemsToPot(std::vector<std::string> itemsToMove);

    // After a merge: a bubbled copy of the result near `center` (true also when rolled but no room),
    // else at most one bonus item.
    bool TrySpawnBubbleItem(const FieldItem& item, HexCell& center);
    bool TrySpawnBonusItems(HexCell& center);

    // The info box's undo of a sale, delete, grind or feed; false when there is none or it is refused.
    bool Undo();
#ifdef FENNWICK_DEV_TOOLS
    bool UndoDev();
    bool RedoDev();
    bool isDevHistoryEnabled() const { return _isDevHistoryEnabled; }
    const FieldCommandHistory& commandDevHistory() const { return _commandDevHistory; }
#endif
    const FieldCommandHistory& commandHistory() const { return _commandHistory; }

    // For the service's rule parts (production, boosters, selling, tools).
    enum class ERecordTo { Nowhere, Dev, DevAndUser };
    // Records first, then executes: a command that fails halfway stays undoable.
    void AddAndExecute(const std::shared_ptr<IFieldCommand>& command, ERecordTo recordTo);
    // Executes, then records.
    void ExecuteAndAdd(const std::shared_ptr<IFieldCommand>& command, ERecordTo recordTo);
    void SetGeneratorRules(IGeneratorRules* rules) { _generatorRules = rules; }
    MergeFieldStreams& mutableStreams() { return _streams; }
    MergeFieldState& mutableFieldState() { return *_fieldState; }
    MergeScreenItemCreator& itemCreator() { return *_itemCreator; }
    MergeFieldConfig& mergeFieldConfig() { return *_config; }
    Rewards::ICurrencyService& currencyService() { return *_currencyService; }
    Core::Audio::ISoundService* soundService() const { return _soundService.get(); }
    rx::MessageBroker* broker() const { return _broker; }
    platform::Random& random() { return _random; }
    rx::ReactiveProperty<EEnergySpendMode>& mutableEnergySpendMode() { return _energySpendMode; }
    // A saved item back on the field; without a cell the first empty one. When the field is full
    // the item waits on the pending-reward stack and null is returned.
    std::shared_ptr<FieldItem> CreateFieldItemFromState(const FieldItemState& itemState, HexCell* cell);
    void BubbleItem(FieldItem& item, int32_t seconds);
    // Told of every item that gets a bubble, so the bubble rules can follow its countdown.
    void SetBubbleWatcher(std::function<void(FieldItem&)> watcher) { _bubbleWatcher = std::move(watcher); }

private:
    void RestoreLoadedItems();
    void SubscribeToCellItems();
    void OnCellItemChanged(const std::shared_ptr<FieldItem>& previous, const std::shared_ptr<FieldItem>& current);
    void ReapplyGeneratorTimers();
    void Record(const std::shared_ptr<IFieldCommand>& command, ERecordTo recordTo);
    void DropOnCell(HexCell& source, HexCell* target);
    void Merge(HexCell& source, HexCell& target);
    void Swap(HexCell& source, HexCell& target);
    HexCell* CapturedItemCell() const;

    std::shared_ptr<MergeScreenItemCreator> _itemCreator;
    std::shared_ptr<MergeFieldState> _fieldState;
    std::shared_ptr<Rewards::ICurrencyService> _currencyService;
    std::shared_ptr<const Data::IStaticDataService> _staticData;
    std::shared_ptr<MergeFieldConfig> _config;
    std::shared_ptr<Core::Audio::ISoundService> _soundService;
    std::shared_ptr<IItemDiscoveryService> _itemDiscovery;
    std::shared_ptr<Rewards::IPendingRewardService> _pendingRewards;
    rx::MessageBroker* _broker;
    std::function<int32_t()> _currentDay;
    std::function<int32_t()> _preparedOrderId;
    platform::Random _random;
    IGeneratorRules* _generatorRules = nullptr;
    std::function<void(FieldItem&)> _bubbleWatcher;

    rx::ReactiveProperty<bool> _isInitialised{false};
    rx::ReactiveProperty<EEnergySpendMode> _energySpendMode{EEnergySpendMode::Default};
    rx::CompositeDisposable _subscriptions;
#ifdef FENNWICK_DEV_TOOLS
    bool _isDevHistoryEnabled;
    FieldCommandHistory _commandDevHistory;
#endif
    // The info box only ever undoes the newest action; a few more are kept for a run of undos.
    static constexpr size_t kUserHistoryLength = 32;
    FieldCommandHistory _commandHistory{kUserHistoryLength};
    MergeFieldStreams _streams;
};

} // namespace Orchardy::Scripts::MergeField
