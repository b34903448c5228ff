#pragma once
#include "data/static_data/FileRepository.h"
#include "progress/tables/TabConfigData.h"

#include <vector>

namespace Orchardy::Scripts::Progress {

// "progressCollectionsConfig": row 1 names the three tabs (tab1..tab3), every
// later row adds at most one category id per tab. A loaded non-empty table
// always has three tabs; a category id may appear once in the whole table.
class ProgressCollectionsRepository final : public Data::FileRepository {
public:
    using FileRepository::FileRepository;

    static constexpr int kTabCount = 3;

    const std::vector<TabConfigData>& configs() const { return _configs; }

protected:
    void OnLoaded(const std::string& fileData) override;

private:
    std::vector<TabConfigData> _configs;
};

} // namespace Orchardy::Scripts::Progress
