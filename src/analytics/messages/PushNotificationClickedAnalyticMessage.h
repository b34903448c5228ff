/*
 * Carries the notification's type, title and origin as one comparable, hashable value. The
 * constructor fills it, the accessors read it back, and std::hash reaches the same Hash() that
 * code can call directly.
 */
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Published when the app is opened from a local or a remote notification.
class PushNotificationClickedAnalyticMessage {
public:
    // Type and title are both strings, so swapping them still compiles; keep the order type, then
    // title.
    PushNotificationClickedAnalyticMessage(std::string type, std::string title, bool isLocal) : type_(std::move(type)), title_(std::move(title)), isLocal_(isLocal) {}

    const std::string& type() const { return type_; }
    const std::string& title() const { return title_; }
    bool isLocal() const { return isLocal_; }

    // Compares the same three fields that Hash() mixes, so equal messages hash alike.
    bool operator==(const PushNotificationClickedAnalyticMessage&) const = default;
    size_t Hash() const;
    std::string ToString() const;

private:
    std::string type_;
    std::string title_;
    bool isLocal_;
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global

template <>
struct std::hash<Orchardy::Scripts::Analytics::AnalyticMessages::Global::PushNotificationClickedAnalyticMessage> {
    size_t operator()(const Orchardy::Scripts::Analytics::AnalyticMessages::Global::PushNotificationClickedAnalyticMessage& m) const { return m.Hash(); }
};
