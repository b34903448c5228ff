#pragma once
#include "data/static_data/FileRepository.h"
#include "data/static_data/StaticOrderV2.h"

#include <map>
#include <vector>

namespace Orchardy::Scripts::Data {

// "staticOrdersV2": the hand-authored orders by player level, in file order.
class StaticOrdersV2Repository final : public FileRepository {
public:
    using FileRepository::FileRepository;

    const std::map<int32_t, std::vector<StaticOrderV2>>& ordersByLevel() const { return _ordersByLevel; }

    // A new list of the level's orders without the excluded ids; empty for a
    // level without orders.
    std::vector<StaticOrderV2> GetOrdersByLevelWithExclude(int32_t level, const std::vector<int32_t>* excludeIdList) const;

protected:
    void OnLoaded(const std::string& fileData) override;

private:
    std::map<int32_t, std::vector<StaticOrderV2>> _ordersByLevel;
};

} // namespace Orchardy::Scripts::Data
