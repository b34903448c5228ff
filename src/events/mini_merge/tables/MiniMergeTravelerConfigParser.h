#pragma once
#include "events/mini_merge/tables/MiniMergeTravelerConfig.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// Reads and checks a traveler event's three tabs. Every row is checked
// before a tab fails, so one pass names all its problems; problems that
// reject a tab go to `error`, those that leave it usable to `warn`.
class MiniMergeTravelerConfigParser {
public:
    using Sink = std::function<void(const std::string&)>;
    static constexpr int SIDE_PRODUCT_COLUMNS = 10;
    static constexpr int COMPLETE_REWARD_COLUMNS = 2;
    static constexpr int GRAND_REWARD_AMOUNT = 1;

    static std::optional<std::vector<MiniMergeTravelerStage>> ParseStages(const std::string& json, const Sink& error);
    static std::optional<std::vector<MiniMergeMergeProductRow>> ParseMergeProducts(const std::string& json, const Sink& error,
                                                                                  const Sink& warn);
    static std::optional<MiniMergeTravelerCollectionsConfig> ParseCollections(const std::string& json, const Sink& error,
                                                                            const Sink& warn);

    // The rows of a tab; false (reported) for blank or broken text. Null is no rows.
    static bool TryDeserialize(const std::string& json, const std::string& table, const Sink& error, std::vector<nlohmann::json>& rows);
    static bool RequireInt(const std::optional<std::string>& raw, const std::string& where, const std::string& column, int min,
                           const Sink& error, int& value);
    static bool RequireText(const std::optional<std::string>& raw, const std::string& where, const std::string& column,
                            const Sink& error, std::string& value);
    static bool IsBlankOrNotApplicable(const std::optional<std::string>& raw);
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
