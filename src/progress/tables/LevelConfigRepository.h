#pragma once
#include "data/static_data/FileRepository.h"
#include "progress/tables/LevelConfig.h"

#include <optional>
#include <string_view>

namespace Orchardy::Scripts::Progress {

// "levelConfig": the levels in file order, looked up by position (rows with a
// blank `lvl` take no position). A number cell that does not convert or a
// negative reward amount fails the table naming the row and column; an unknown
// reward type is logged and read as General.
class LevelConfigRepository final : public Data::FileRepository {
public:
    using FileRepository::FileRepository;

    const std::vector<LevelConfig>& levels() const { return _levels; }

    // The kind named by `text`, ignoring case, or given as its number; none otherwise.
    static std::optional<Rewards::ERewardType> ParseRewardType(std::string_view text);

protected:
    void OnLoaded(const std::string& fileData) override;

private:
    std::vector<LevelConfig> _levels;
};

} // namespace Orchardy::Scripts::Progress
