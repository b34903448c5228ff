/*
 * Pairs the outcome text of a refused cloud upload with the save reason, and gives the pair
 * equality, a hash and a text form.
 */
#pragma once
#include "core/save/ESaveLoadReason.h"
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Published when a cloud upload is refused, with the reason of the save that triggered it.
class CloudSaveUploadRejectedAnalyticMessage {
public:
    CloudSaveUploadRejectedAnalyticMessage(std::string outcome, Core::ESaveLoadReason reason) : outcome_(std::move(outcome)), reason_(reason) {}

    // The reference points into the message, so copy the string if it must outlive it.
    const std::string& outcome() const { return outcome_; }
    Core::ESaveLoadReason reason() const { return reason_; }

    bool operator==(const CloudSaveUploadRejectedAnalyticMessage&) const = default;
    size_t Hash() const;
    std::string ToString() const;

private:
    std::string outcome_;
    Core::ESaveLoadReason reason_;
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global

// Lets the standard unordered containers take the message as a key without naming a hasher.
template <>
struct std::hash<Orchardy::Scripts::Analytics::AnalyticMessages::Global::CloudSaveUploadRejectedAnalyticMessage> {
    size_t operator()(const Orchardy::Scripts::Analytics::AnalyticMessages::Global::CloudSaveUploadRejectedAnalyticMessage& m) const { return m.Hash(); }
};
