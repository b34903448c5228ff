/*
 * Gathers the board's cells, progress and queued side products into one snapshot and puts them
 * back on load. GetSave stamps the snapshot with the context key and config version, and LoadSave
 * compares both before it changes anything. Item pointers cannot be stored, so a side product's
 * source is saved as the position of its cell and looked up again once the field is restored.
 */
#include "mini_merge/save/MiniMergePersistence.h"

#include "core/save/PersistentRegistry.h"
#include "merge_field/model/HexCoordinates.h"
#include "mini_merge/config/MiniMergeEventConfig.h"
#include "mini_merge/model/MiniMergeFieldItem.h"
#include "mini_merge/model/MiniMergeFieldState.h"
#include "mini_merge/model/MiniMergeSideProductQueue.h"
#include "mini_merge/progress/MiniMergeProgressService.h"
#include "platform/core/Log.h"

#include <typeindex>

namespace Orchardy::Scripts::MiniMerge {

using MergeField::HexCoordinates;

MiniMergePersistence::MiniMergePersistence(std::shared_ptr<MiniMergeFieldState> fieldState,
                                           std::shared_ptr<MiniMergeProgressService> progress,
                                           std::shared_ptr<const MiniMergeEventConfig> skin, std::shared_ptr<MiniMergeItemCreator> creator,
                                           std::string contextKey, std::shared_ptr<MiniMergeSideProductQueue> sideProducts)
    : _fieldState(std::move(fieldState)), _progress(std::move(progress)), _skin(std::move(skin)), _creator(std::move(creator)),
      _contextKey(std::move(contextKey)), _sideProducts(std::move(sideProducts)) {}

void MiniMergePersistence::RegisterPersistence(Core::PersistentRegistry& registry) {
    if (registry.Find(std::type_index(typeid(MiniMergePersistence)))) return;
    registry.Manual<MiniMergePersistence>(kTypeName);
}

std::optional<MiniMergePersistence::SaveData> MiniMergePersistence::GetSave() {
    SaveData save = _fieldState->GetSaveData(_contextKey, _skin->configVersion);
    save.points = _progress->pointsRx().Value();
    save.level = _progress->levelRx().Value();
    // An empty queue leaves the optional unset, and on load an unset optional leaves the live
    // queue as it is rather than clearing it.
    if (_sideProducts && !_sideProducts->isEmpty()) {
        save.sideProducts.emplace();
        for (const auto& entry : _sideProducts->entries()) {
            SaveData::SideProduct product{entry.itemId, false, {0, 0}};
            if (entry.source) {
                const MiniMergeCell* cell = (*_fieldState)[entry.source->coordinates];
                // An item's coordinates alone do not prove it is still on the board, since its
                // cell may be empty or hold another item by now. If the cell does not hold this
                // very item, the product is saved without a source, and a Drain after loading
                // sends it to the fallback.
                if (cell && cell->itemReactive() == entry.source) {
                    product.hasSource = true;
                    product.sourceOffset = HexCoordinates::ToOffsetCoordinates(cell->coordinates());
                }
            }
            save.sideProducts->push_back(std::move(product));
        }
    }
    return save;
}

void MiniMergePersistence::LoadSave(const SaveData& save, int saveVersion) {
    (void)saveVersion;
    if (save.contextKey != _contextKey || save.configVersion != _skin->configVersion) {
        platform::Log::Warning("MiniMerge save discarded: snapshot belongs to context '{}' v{}, current context is '{}' v{}.",
                               save.contextKey, save.configVersion, _contextKey, _skin->configVersion);
        return;
    }
    // The field has to be restored first: RestoreSideProducts takes its sources from the cells and
    // would otherwise pick up items that were there before the load.
    _fieldState->ApplySaveData(save, *_skin, *_creator);
    _progress->Seed(save.points, save.level);
    RestoreSideProducts(save);
}

void MiniMergePersistence::RestoreSideProducts(const SaveData& save) {
    if (!save.sideProducts || !_sideProducts) return;
    std::vector<MiniMergeSideProductQueue::Entry> entries;
    for (const auto& product : *save.sideProducts) {
        MiniMergeSideProductQueue::Entry entry{product.itemId, nullptr};
        // A position that matches no cell leaves the source null, but the entry is still queued.
        // Restore drops only entries without an id.
        if (product.hasSource)
            if (const MiniMergeCell* cell = _fieldState->TryGetCellByOffset(product.sourceOffset)) entry.source = cell->itemReactive();
        entries.push_back(std::move(entry));
    }
    _sideProducts->Restore(std::move(entries));
}

} // namespace Orchardy::Scripts::MiniMerge
