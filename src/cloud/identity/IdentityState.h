#pragma once
#include "core/identity/IIdentityState.h"

#include <functional>
#include <optional>
#include <string>

namespace platform::prefs {
class IPreferences;
}

namespace Orchardy::Scripts::Core::Identity {

// The identity values kept in the preferences store, and the device id.
// The override, environment override and view-only keys exist for tools of
// other platforms; this build reads them as empty or false whatever is stored.
class IdentityState final : public Cloud::IIdentityState {
public:
    // `rawDeviceId` gives the platform's device unique identifier (blank when
    // the platform has none); it is asked afresh on each read.
    IdentityState(platform::prefs::IPreferences& prefs, std::function<std::string()> rawDeviceId);

    // ---- Cloud::IIdentityState
    std::optional<std::string> deviceId() const override;
    std::string idNamespace() const override;
    bool hasDeviceOverride() const override;
    bool viewOnly() const override;

    std::string resolvedFor() const;
    void setResolvedFor(const std::string& mark);
    void ClearMark();

    std::string platformNamespace() const;
    std::optional<std::string> externalId() const;
    static constexpr bool isIosDevice = false;

    std::string deviceOverride() const { return {}; }
    void setDeviceOverride(const std::string& value);
    std::string environmentOverride() const { return {}; }
    void setEnvironmentOverride(const std::string& value);
    void setViewOnly(bool value);
    std::optional<bool> viewOnlyThisSession;

    bool TryReadOverride(std::string& ns, std::string& id) const;
    void ClearUnreadableOverride();

    // A random GUID's 32 lower-case hex digits; for platforms that make their own id.
    static std::string NewRandomDeviceId();

private:
    // Empty deletes the key; every write is committed at once.
    void Write(std::string_view key, const std::string& value);

    platform::prefs::IPreferences& prefs_;
    std::function<std::string()> rawDeviceId_;
};

} // namespace Orchardy::Scripts::Core::Identity
