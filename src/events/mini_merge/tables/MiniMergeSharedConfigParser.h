#pragma once
#include "events/mini_merge/tables/MiniMergeSharedData.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// Reads and checks the three tables of the shared consumables sheet. A table
// is accepted whole or not at all: every row is checked, every problem goes
// to `error` naming its row ("sharedItems row 3: ..."), and any problem
// gives none.
class MiniMergeSharedConfigParser {
public:
    using ErrorSink = std::function<void(const std::string&)>;
    static constexpr int _CHANCE_TOTAL = 100;

    static std::optional<std::vector<MiniMergeSharedCategory>> ParseCategories(const std::string& json, const ErrorSink& error);
    static std::optional<std::vector<MiniMergeSharedItem>> ParseItems(const std::string& json,
                                                                      const std::set<std::string>& knownCategoryIds,
                                                                      const ErrorSink& error);
    static std::optional<std::vector<MiniMergeGeneratorTuning>> ParseGenerators(const std::string& json,
                                                                                const std::set<std::string>& knownItemIds,
                                                                                const std::set<std::string>& generatorItemIds,
                                                                                const ErrorSink& error);
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
