#pragma once
#include "mini_merge/service/IMiniMergeCollectHooks.h"

#include <functional>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergeSharedData;

// A consumable is worth its shared sheet's amount; anything else nothing.
class MiniMergeSharedCollectValueSource final : public Orchardy::Scripts::MiniMerge::IMiniMergeCollectValueSource {
public:
    using SharedData = std::function<const MiniMergeSharedData*()>;
    explicit MiniMergeSharedCollectValueSource(SharedData sharedData) : _sharedData(std::move(sharedData)) {}

    int GetCollectValue(const std::string& itemId) const override;

private:
    SharedData _sharedData;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
