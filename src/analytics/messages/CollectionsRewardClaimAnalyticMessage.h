#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Published when the collection book pays the discovery reward of an item level.
class CollectionsRewardClaimAnalyticMessage {
public:
    CollectionsRewardClaimAnalyticMessage(std::string itemType, int32_t level) : itemType_(std::move(itemType)), level_(level) {}

    // The item's category id.
    const std::string& itemType() const { return itemType_; }
    // The item's level.
    int32_t level() const { return level_; }

    bool operator==(const CollectionsRewardClaimAnalyticMessage&) const = default;
    size_t Hash() const;
    std::string ToString() const;

private:
    std::string itemType_;
    int32_t level_ = 0;
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global

template <>
struct std::hash<Orchardy::Scripts::Analytics::AnalyticMessages::Global::CollectionsRewardClaimAnalyticMessage> {
    size_t operator()(const Orchardy::Scripts::Analytics::AnalyticMessages::Global::CollectionsRewardClaimAnalyticMessage& m) const { return m.Hash(); }
};
