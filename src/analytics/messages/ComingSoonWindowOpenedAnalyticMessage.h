/*
 * Defines a message without data, where the type alone says what happened.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Published each time the coming-soon window is set up to show.
class ComingSoonWindowOpenedAnalyticMessage {
public:
    ComingSoonWindowOpenedAnalyticMessage() = default;

    // With no members to compare, the defaulted comparison yields true for any two instances.
    bool operator==(const ComingSoonWindowOpenedAnalyticMessage&) const = default;
    size_t Hash() const;
    std::string ToString() const;
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global

// Since all instances are equal, a std::unordered_set holds at most one of them.
template <>
struct std::hash<Orchardy::Scripts::Analytics::AnalyticMessages::Global::ComingSoonWindowOpenedAnalyticMessage> {
    size_t operator()(const Orchardy::Scripts::Analytics::AnalyticMessages::Global::ComingSoonWindowOpenedAnalyticMessage& m) const { return m.Hash(); }
};
