#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <optional>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Published at each step of the account deletion flow; the open source on "opened", none on the later steps.
class AccountDeletionAnalyticMessage {
public:
    AccountDeletionAnalyticMessage(std::string step, std::optional<std::string> source) : step_(std::move(step)), source_(std::move(source)) {}

    const std::string& step() const { return step_; }
    const std::optional<std::string>& source() const { return source_; }

    bool operator==(const AccountDeletionAnalyticMessage&) const = default;
    size_t Hash() const;
    std::string ToString() const;

private:
    std::string step_;
    std::optional<std::string> source_;
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global

template <>
struct std::hash<Orchardy::Scripts::Analytics::AnalyticMessages::Global::AccountDeletionAnalyticMessage> {
    size_t operator()(const Orchardy::Scripts::Analytics::AnalyticMessages::Global::AccountDeletionAnalyticMessage& m) const { return m.Hash(); }
};
