#pragma once
#include "platform/core/Log.h"
#include "platform/device/Reachability.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Orchardy::Scripts::Cloud {
class IIdentityState;
class ICloudSaveState;
} // namespace Orchardy::Scripts::Cloud

namespace Orchardy::Scripts::Core {

// What is known about this run's boot, kept so that a boot that hangs on a
// player's device can be explained afterwards: the one-line status under the
// version label and the blocks of a support mail. Static, because it must
// exist before any container does and outlive every scene. Main thread only.
class BootDiagnostics {
public:
    // What the app shell knows about itself; services of other subsystems
    // are optional, and a missing one reads as "unavailable".
    struct Environment {
        std::string appVersion;
        std::string platformName;
        std::string deviceModel;
        std::string operatingSystem;
        const Cloud::IIdentityState* identity = nullptr;
        const Cloud::ICloudSaveState* cloudSave = nullptr;
    };

    // Resets every value, starts a fresh capture of the first error and
    // starts boot analytics. The app shell calls it once, before the first scene.
    static void AutoStart();
    static void SetEnvironment(Environment environment);

    static BootDiagnostics* current();

    static const std::string& playerId();
    static void setPlayerId(std::string value);
    static const std::string& cloudPlayerId();
    static void setCloudPlayerId(std::string value);
    static const std::string& catalogVersion();
    static void setCatalogVersion(std::string value);

    static int32_t cloudRev;
    static std::string cloudOutcome;
    static std::string contentOutcome;
    static int64_t contentBytes;
    static int32_t contentMs;
    static bool installStarted;
    static bool initPassCompleted;

    static const std::string& pendingNames();
    static void SetPending(std::string names);
    static void SetReachability(platform::device::Reachability value);

    // Cached until a value it shows changes, so callers may compare the
    // pointer each frame and redraw only when it differs.
    static std::shared_ptr<const std::string> BuildStatusLine();
    static std::string BuildSupportIdBlock(std::optional<std::string_view> bootState);
    static std::string BuildSupportContext(std::optional<std::string_view> bootState);
    static std::string BuildContentLine();

    BootDiagnostics();
    ~BootDiagnostics();
    BootDiagnostics(const BootDiagnostics&) = delete;
    BootDiagnostics& operator=(const BootDiagnostics&) = delete;

    void Start();
    void Stop();
    void Clear();
    const std::optional<std::string>& firstError() const { return _firstError; }
    bool hasError() const { return _firstError && !_firstError->empty(); }
    void HandleLogMessage(std::string_view condition, std::string_view stackTrace, platform::LogLevel type);

    // The first line of a message, trimmed and cut to a readable length.
    static std::string Shorten(std::string_view message);

private:
    static constexpr size_t _MAX_LENGTH = 140;
    class Capture;

    static void DropStatusLine();

    std::shared_ptr<Capture> _capture;
    bool _isCapturing = false;
    std::optional<std::string> _firstError;
};

} // namespace Orchardy::Scripts::Core
