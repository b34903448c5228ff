/*
 * Carries the outcome of the cloud-save boot and a flag, with equality, a hash and a text form
 * over both.
 */
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Published when the cloud-save mirror starts, from the recorded boot outcome.
class CloudSaveBootAnalyticMessage {
public:
    // Takes the string by value and moves it in, so a caller that passes a temporary pays for no
    // copy.
    CloudSaveBootAnalyticMessage(std::string outcome, bool otherPlayer) : outcome_(std::move(outcome)), otherPlayer_(otherPlayer) {}

    const std::string& outcome() const { return outcome_; }
    bool otherPlayer() const { return otherPlayer_; }

    // Compares both members; Hash reads the same two, so equal messages hash equal.
    bool operator==(const CloudSaveBootAnalyticMessage&) const = default;
    size_t Hash() const;
    std::string ToString() const;

private:
    std::string outcome_;
    bool otherPlayer_;
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global

template <>
struct std::hash<Orchardy::Scripts::Analytics::AnalyticMessages::Global::CloudSaveBootAnalyticMessage> {
    size_t operator()(const Orchardy::Scripts::Analytics::AnalyticMessages::Global::CloudSaveBootAnalyticMessage& m) const { return m.Hash(); }
};
