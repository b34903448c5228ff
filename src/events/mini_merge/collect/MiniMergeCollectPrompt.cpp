/*
 * Words the collect question from plain values and tells which items skip it, keeping no state of
 * its own.
 */
#include "events/mini_merge/collect/MiniMergeCollectPrompt.h"

#include "merge_field/ItemDescriptor.h"
#include "ui/skeleton/Emoji.h"

#include <algorithm>
#include <cctype>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

MiniMergeCollectPromptData MiniMergeCollectPrompt::Build(const std::string& itemName, int amount, const std::string& currencyName) {
    // An empty name counts as blank too, since all_of is true on an empty range. The unsigned char
    // parameter keeps isspace defined for the non-ASCII bytes of localized names.
    const bool blank = std::all_of(itemName.begin(), itemName.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    std::string amountText = std::to_string(amount);
    // Without an emoji no trailing space is added: amount 5 reads "get 5 or MERGE".
    if (const std::string emoji = CurrencyEmoji(currencyName); !emoji.empty()) amountText += " " + emoji;
    return {blank ? "Collect item" : itemName, "Collect now to get " + amountText + " or MERGE to gain even more!", "Collect"};
}

bool MiniMergeCollectPrompt::IsInstant(const MergeField::ItemDescriptor* descriptor) { return !descriptor || descriptor->isLvlMax; }

std::string MiniMergeCollectPrompt::CurrencyEmoji(const std::string& currencyName) {
    return std::string(UI::Emoji::ForCurrency(currencyName));
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
