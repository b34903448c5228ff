#pragma once
#include "events/mini_merge/tables/MiniMergeTravelerConfig.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// Judges one merge result: is it the stage's key, and which side products follow it.
class MiniMergeTravelerMergeWatcher {
public:
    MiniMergeTravelerMergeWatcher(std::optional<std::string> keyItemId, const std::vector<MiniMergeMergeProductRow>* mergeProducts);

    std::pair<bool, std::vector<std::string>> Evaluate(const std::string& resultItemId) const;
    std::vector<std::string> FindSideProducts(const std::string& resultItemId) const;

private:
    std::optional<std::string> _keyItemId;
    const std::vector<MiniMergeMergeProductRow>* _mergeProducts;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
