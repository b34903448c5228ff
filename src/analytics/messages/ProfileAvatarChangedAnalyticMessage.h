/*
 * A small value type around one avatar id, whose equality, hash and text all come from that same
 * string. The std::hash specialization forwards to Hash(), so the message can serve as a key in
 * unordered containers.
 */
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Published when the player picks an avatar other than the current one.
class ProfileAvatarChangedAnalyticMessage {
public:
    explicit ProfileAvatarChangedAnalyticMessage(std::string avatarId) : avatarId_(std::move(avatarId)) {}

    // The reference points into this message and must not outlive it.
    const std::string& avatarId() const { return avatarId_; }

    bool operator==(const ProfileAvatarChangedAnalyticMessage&) const = default;
    size_t Hash() const;
    std::string ToString() const;

private:
    std::string avatarId_;
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global

template <>
struct std::hash<Orchardy::Scripts::Analytics::AnalyticMessages::Global::ProfileAvatarChangedAnalyticMessage> {
    size_t operator()(const Orchardy::Scripts::Analytics::AnalyticMessages::Global::ProfileAvatarChangedAnalyticMessage& m) const { return m.Hash(); }
};
