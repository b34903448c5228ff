/*
 * Decides whether a collect request goes straight through or waits for the player's answer. For an
 * item that needs a question, it gathers the name, amount, currency and sprite, has
 * MiniMergeCollectPrompt word them, and hands the texts to the confirmation prompt with a callback
 * that may later run approve. The sources of those details may be null, in which case the question
 * is asked with less detail.
 */
#include "events/mini_merge/collect/MiniMergeCollectConfirmationGate.h"

#include "events/mini_merge/collect/MiniMergeCollectPrompt.h"
#include "events/mini_merge/collect/MiniMergeConfirmationPrompt.h"
#include "events/mini_merge/tables/MiniMergeSharedData.h"

#include "data/localization/ILocalizationRepository.h"
#include "mini_merge/model/MiniMergeCell.h"
#include "mini_merge/model/MiniMergeFieldItem.h"
#include "mini_merge/views/MiniMergeAssetResolver.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

namespace Board = Orchardy::Scripts::MiniMerge;

MiniMergeCollectConfirmationGate::MiniMergeCollectConfirmationGate(
    std::shared_ptr<MiniMergeConfirmationPrompt> prompt, const Core::ILocalizationRepository* localization,
    std::shared_ptr<const Board::MiniMergeAssetResolver> assetResolver, SharedData sharedData,
    std::shared_ptr<const Board::IMiniMergeCollectValueSource> collectValueSource)
    : _prompt(std::move(prompt)), _localization(localization), _assetResolver(std::move(assetResolver)),
      _sharedData(std::move(sharedData)), _collectValueSource(std::move(collectValueSource)) {}

void MiniMergeCollectConfirmationGate::RequestCollect(Board::MiniMergeCell& cell, const std::shared_ptr<Board::MiniMergeFieldItem>& item,
                                                      std::function<void()> approve) {
    // The null test also protects the dereference that follows; with no item there is nothing to
    // ask about, so approve runs at once, before this call returns.
    if (!item || MiniMergeCollectPrompt::IsInstant(&item->descriptor())) {
        approve();
        return;
    }
    const auto& descriptor = item->descriptor();
    std::string itemName;
    // With no key or no localization the name stays empty, and Build then uses its default header.
    if (!descriptor.localizationKey.empty() && _localization) itemName = _localization->GetString(descriptor.localizationKey);
    const int amount = _collectValueSource ? _collectValueSource->GetCollectValue(descriptor.id) : 0;
    const MiniMergeSharedData* data = _sharedData ? _sharedData() : nullptr;
    const MiniMergeSharedCategory* category = data ? data->TryGetItemCategory(descriptor.id) : nullptr;
    const MiniMergeCollectPromptData texts = MiniMergeCollectPrompt::Build(itemName, amount, category ? category->currency : "");
    if (!_prompt) return;
    // The cell is the board's and outlives every question asked on it.
    Board::MiniMergeCell* where = &cell;
    // Held weakly so that an open question doesn't keep alive an item the board has already
    // dropped.
    std::weak_ptr<Board::MiniMergeFieldItem> asked = item;
    // The result is ignored: when the prompt refuses because another question is pending, this
    // request is dropped and approve is never called.
    _prompt->TryOpen(texts.header, texts.description, _assetResolver ? _assetResolver->GetSprite(descriptor.id) : nullptr, texts.buttonText,
                     [where, asked, approve = std::move(approve)] {
                         // The item may have gone or been replaced since the question opened, so
                         // it is compared with what the cell holds now. The null test matters
                         // because an expired item would otherwise match a cell holding none.
                         const auto still = asked.lock();
                         if (still && where->itemReactive() == still) approve();
                         return true;
                     },
                     OPEN_SOURCE);
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
