#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Published when the player changes the profile name. The name never leaves the device: the event carries no keys.
class ProfileNameChangedAnalyticMessage {
public:
    explicit ProfileNameChangedAnalyticMessage(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    bool operator==(const ProfileNameChangedAnalyticMessage&) const = default;
    size_t Hash() const;
    std::string ToString() const;

private:
    std::string name_;
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global

template <>
struct std::hash<Orchardy::Scripts::Analytics::AnalyticMessages::Global::ProfileNameChangedAnalyticMessage> {
    size_t operator()(const Orchardy::Scripts::Analytics::AnalyticMessages::Global::ProfileNameChangedAnalyticMessage& m) const { return m.Hash(); }
};
