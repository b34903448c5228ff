#pragma once
#include "cloud/ISupportContact.h"
#include "cloud/account/ApplicationInfo.h"

#include "platform/device/DeviceInfo.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class IUtcClock;
}
namespace platform::device {
class IMailIntent;
}

namespace Orchardy::Scripts::Cloud {

// Opens the device's mail screen with a message to the game's support. A
// problem report carries a diagnostics file (app, device, the caller's
// context, the debug console's system report and recent log lines); older
// diagnostics files are cleared so that only the newest few stay. Never
// raises to the caller: a mail screen that cannot be opened is logged.
class SupportContact final : public ISupportContact {
public:
    static constexpr const char* CHOOSER_TITLE = "Contact support";
    static constexpr size_t MAX_DIAGNOSTICS_CHARS = 30000;
    static constexpr size_t KEPT_DIAGNOSTICS_FILES = 5;
    static constexpr size_t MAX_LOG_ENTRIES = 200;
    static constexpr const char* FILE_PREFIX = "support_diagnostics_";

    // What the debug console reports, by category then key.
    using SystemReport = std::map<std::string, std::map<std::string, std::optional<std::string>>>;
    struct ConsoleEntry {
        std::string level;
        std::string message;
        std::string stackTrace;
    };

    struct GraphicsInfo {
        std::string deviceName = "unknown";
        std::string api = "unknown";
        int memoryMb = 0;
    };

    struct Options {
        // The build's support address.
        std::string supportAddress;
        ApplicationInfo app;
        platform::device::DeviceInfo device;
        GraphicsInfo graphics;
        // None when there is no debug console; either may throw.
        std::function<SystemReport()> systemReport;
        std::function<std::vector<ConsoleEntry>()> consoleEntries;
    };

    SupportContact(Options options, platform::device::IMailIntent& mail, const platform::IUtcClock& clock);

    ESupportMailOutcome ContactSupport(std::string_view playerId, std::string_view customContext,
                                       std::string_view subjectSuffix, std::string_view bodyBlock) override;
    ESupportMailOutcome SendFeedback(std::string_view playerId, std::string_view cloudPlayerId);

    std::string SupportSubject(std::string_view subjectSuffix) const;
    static std::string SupportBody(std::string_view playerId, std::string_view bodyBlock);
    std::string DiagnosticsText(std::string_view playerId, std::string_view customContext) const;
    std::string FeedbackBody(std::string_view playerId, std::string_view cloudPlayerId) const;

    // The log ring's recent lines as console entries, for hosts whose console is the log.
    static std::vector<ConsoleEntry> RecentLogEntries();

private:
    std::filesystem::path WriteDiagnostics(const std::string& text) const;
    void ClearOldDiagnostics() const;
    std::string SystemReportText() const;
    std::string LogExcerpt() const;
    ESupportMailOutcome OpenMail(const std::string& subject, const std::string& body, const std::filesystem::path& attachment);
    std::string LocalTime(const char* format) const;

    Options options_;
    platform::device::IMailIntent& mail_;
    const platform::IUtcClock& clock_;
};

} // namespace Orchardy::Scripts::Cloud
