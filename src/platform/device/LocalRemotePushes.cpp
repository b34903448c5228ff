/*
 * Simulates a push service: Start registers once and reports a device token or an error, while
 * Deliver and Open queue messages for the listener. Everything the listener hears comes through
 * delayed calls, never directly from the method that caused it. Messages wait in held_ until Start
 * has been called, then Flush passes them on.
 */
#include "platform/device/LocalRemotePushes.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/Reachability.h"
#include "platform/json/AtomicFile.h"

#include <fmt/core.h>

#include <system_error>

namespace platform::device {

std::string_view ToString(PushFault fault) { return fault == PushFault::RegistrationFails ? "RegistrationFails" : "None"; }

LocalRemotePushes::LocalRemotePushes(FrameLoop& loop, const IReachability& reachability, std::filesystem::path tokenFile,
                                     Random& random, double latencySeconds)
    : calls_(loop), reachability_(reachability), tokenFile_(std::move(tokenFile)), random_(random), latency_(latencySeconds) {}

void LocalRemotePushes::Start() {
    // Later calls do nothing, even after a failed registration.
    if (started_) return;
    started_ = true;
    calls_.After(latency_, [this] {
        // Network and fault are read when the latency has passed, so a change made after Start
        // still counts.
        if (!reachability_.IsOnline() || fault_ == PushFault::RegistrationFails) {
            const std::string error = reachability_.IsOnline() ? "push service refused the registration" : "no network";
            Log::Warning("[Push] registration failed: {}", error);
            if (listener_.onRegistrationFailed) listener_.onRegistrationFailed(error);
            return;
        }
        registered_ = true;
        // The token identifies the device to the push service; it is not logged.
        if (listener_.onRegistered) listener_.onRegistered(Token());
    });
    Flush();
}

std::string LocalRemotePushes::Token() {
    if (auto stored = json::AtomicFile::Read(tokenFile_); stored && !stored->empty()) return *stored;
    // Two 64-bit numbers, each padded to 16 hex digits, always give 32 characters; 255 becomes
    // 00000000000000ff.
    const std::string token = fmt::format("{:016x}{:016x}", random_.NextU64(), random_.NextU64());
    std::error_code ec;
    std::filesystem::create_directories(tokenFile_.parent_path(), ec);
    std::string error;
    if (!json::AtomicFile::Write(tokenFile_, token, &error)) Log::Warning("[Push] cannot keep the device token: {}", error);
    return token;
}

void LocalRemotePushes::Deliver(const PushMessage& message) {
    held_.push_back({message, false, {}});
    Flush();
}

void LocalRemotePushes::Open(const PushMessage& message, const std::string& actionButton) {
    held_.push_back({message, true, actionButton});
    Flush();
}

void LocalRemotePushes::Flush() {
    if (!started_) return;
    for (auto& held : held_) {
        // Each message moves into its own call, leaving an empty shell that the clear below
        // removes. Handlers are looked up when the call runs; without a matching one the message
        // is dropped.
        calls_.After(latency_, [this, held = std::move(held)] {
            if (held.opened) {
                if (listener_.onOpened) listener_.onOpened(held.message, held.actionButton);
            } else if (listener_.onReceived) {
                listener_.onReceived(held.message);
            }
        });
    }
    held_.clear();
}

} // namespace platform::device
