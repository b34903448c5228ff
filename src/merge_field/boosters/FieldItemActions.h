#pragma once
#include "merge_field/boosters/IFieldFlask.h"
#include "merge_field/service/EActionStatus.h"
#include "platform/rx/CompositeDisposable.h"

#include <memory>

namespace Orchardy::Scripts::Orders {
struct StoredItemData;
}

namespace Orchardy::Scripts::MergeField {

class FieldItem;
class GeneratorFieldItem;
class IFieldItemStorage;
class IItemDiscoveryService;
class MergeFieldService;

// What the player does to one item through the info box or by dropping it on
// a tool: sell, delete, grind, feed the flask, store, bubbles and cooldown
// skips. Each undoable action runs as a command of the field service.
class FieldItemActions {
public:
    static constexpr const char* kMortarTutorialTag = "mortar_tutorial_item";

    struct Dependencies {
        MergeFieldService* service = nullptr;
        // Optional: without item progress every item counts as producible; without a tool its drops are refused.
        std::shared_ptr<IItemDiscoveryService> itemProgress;
        std::shared_ptr<IFieldFlask> flask;
        std::shared_ptr<IFieldItemStorage> itemStorage;
    };

    explicit FieldItemActions(Dependencies dependencies);
    ~FieldItemActions();
    FieldItemActions(const FieldItemActions&) = delete;
    FieldItemActions& operator=(const FieldItemActions&) = delete;

    // Items are taken by value: a caller may pass a cell's own handle, which
    // the action empties while it still reads the item.
    void Sell(std::shared_ptr<FieldItem> item);
    void Remove(std::shared_ptr<FieldItem> item, bool isWriteToHistory);
    // Opens every Blocked and SemiBlocked cell and deletes the items (generators only when asked).
    void ClearField(bool clearGenerators);

    bool TryToMillCapturedItem();
    EFlaskFeedStatus TryToFeedFlaskWithCapturedItem();
    EActionStatus MoveCapturedItemToItemStorage();

    bool TryPopBubble(std::shared_ptr<FieldItem> item);
    // The bubble ends at once: its item turns into the expired-bubble reward.
    void SellBubble(std::shared_ptr<FieldItem> item);
    bool SkipCooldown(GeneratorFieldItem& generator);

private:
    void WatchBubble(FieldItem& item);
    void WatchBubblesOnField();
    void OnBubbleExpired(FieldItem& item);
    void ReleaseFromStorage(const Orders::StoredItemData& stored);
    void SendCapturedItemBack();
    void PlaySound(const char* clip) const;

    MergeFieldService& _service;
    std::shared_ptr<IItemDiscoveryService> _itemProgress;
    std::shared_ptr<IFieldFlask> _flask;
    std::shared_ptr<IFieldItemStorage> _itemStorage;
    rx::CompositeDisposable _subscriptions;
};

} // namespace Orchardy::Scripts::MergeField
