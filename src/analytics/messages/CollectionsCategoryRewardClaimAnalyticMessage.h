/*
 * Carries the id of the completed category whose reward was paid, as a value that compares, hashes
 * and prints by that id.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Published when the collection book pays the reward of a completed category.
class CollectionsCategoryRewardClaimAnalyticMessage {
public:
    // Explicit, so a bare string does not turn into this message silently.
    explicit CollectionsCategoryRewardClaimAnalyticMessage(std::string itemType) : itemType_(std::move(itemType)) {}

    // The category id.
    const std::string& itemType() const { return itemType_; }

    bool operator==(const CollectionsCategoryRewardClaimAnalyticMessage&) const = default;
    size_t Hash() const;
    std::string ToString() const;

private:
    std::string itemType_;
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global

// Forwards to Hash and so makes the message usable as a key in std::unordered_map and
// std::unordered_set.
template <>
struct std::hash<Orchardy::Scripts::Analytics::AnalyticMessages::Global::CollectionsCategoryRewardClaimAnalyticMessage> {
    size_t operator()(const Orchardy::Scripts::Analytics::AnalyticMessages::Global::CollectionsCategoryRewardClaimAnalyticMessage& m) const { return m.Hash(); }
};
