#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Published when the coming-soon window has sold one of its sticker packs for coins.
class ComingSoonPackPurchasedAnalyticMessage {
public:
    explicit ComingSoonPackPurchasedAnalyticMessage(std::string packId) : packId_(std::move(packId)) {}

    // The sold pack's id.
    const std::string& packId() const { return packId_; }

    bool operator==(const ComingSoonPackPurchasedAnalyticMessage&) const = default;
    size_t Hash() const;
    std::string ToString() const;

private:
    std::string packId_;
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global

template <>
struct std::hash<Orchardy::Scripts::Analytics::AnalyticMessages::Global::ComingSoonPackPurchasedAnalyticMessage> {
    size_t operator()(const Orchardy::Scripts::Analytics::AnalyticMessages::Global::ComingSoonPackPurchasedAnalyticMessage& m) const { return m.Hash(); }
};
