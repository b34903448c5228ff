#pragma once
#include <string>

namespace Orchardy::Scripts::MergeField {
struct ItemDescriptor;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

struct MiniMergeCollectPromptData {
    std::string header;
    std::string description;
    std::string buttonText;
};

// The texts asking whether to collect a consumable now rather than merge it on.
struct MiniMergeCollectPrompt {
    static MiniMergeCollectPromptData Build(const std::string& itemName, int amount, const std::string& currencyName);
    // The last level of a chain cannot be merged on: it is collected without asking.
    static bool IsInstant(const MergeField::ItemDescriptor* descriptor);
    static std::string CurrencyEmoji(const std::string& currencyName);
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
