/*
 * Builds plain-text support and feedback mails and hands them to the device's mail screen. A
 * support request first writes a diagnostics file, then prunes older ones, then opens the mail
 * with the file attached; feedback goes straight to the mail step. Both end in OpenMail, which
 * turns the result into one of three outcomes, and SupportMailNotice turns an outcome into text
 * for the player. The options are held for the object's lifetime and supply the details of app,
 * device and console.
 */
#include "cloud/account/SupportContact.h"

#include "data/localization/LocalizationUtils.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/device/MailIntent.h"

#include <algorithm>
#include <ctime>
#include <fmt/format.h>
#include <fstream>

namespace Orchardy::Scripts::Cloud {

namespace {

namespace fs = std::filesystem;

// Empty text counts as blank, since all_of is true for an empty range. The unsigned char parameter
// matters: isspace is undefined for negative char values, which UTF-8 bytes can be.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Trims the end only, so the indentation of a first line survives.
std::string TrimEnd(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return std::string(text);
}

void Line(std::string& text, std::string_view line) {
    text.append(line);
    text.push_back('\n');
}

// Trailing white space of the content is dropped first, so exactly one empty line separates
// sections however the content ended.
void Section(std::string& text, std::string_view header, std::string_view content) {
    Line(text, header);
    Line(text, TrimEnd(content));
    Line(text, "");
}

} // namespace

// The mail screen and the clock are held by reference and must outlive this object; the options
// are owned.
SupportContact::SupportContact(Options options, platform::device::IMailIntent& mail, const platform::IUtcClock& clock)
    : options_(std::move(options)), mail_(mail), clock_(clock) {}

std::string SupportMailNotice(ESupportMailOutcome outcome) {
    switch (outcome) {
    case ESupportMailOutcome::MailProgramOpened:
        return Core::LocalizationUtils::GetLocalizedStringOr("support_mail_opened", "Your mail program is open");
    case ESupportMailOutcome::SavedToOutbox:
        return Core::LocalizationUtils::GetLocalizedStringOr(
            "support_mail_saved", "Your mail is in the game's outbox");
    // Leaves the switch for the shared return below, which also answers for a value outside the
    // enum.
    case ESupportMailOutcome::Failed: break;
    }
    return Core::LocalizationUtils::GetLocalizedStringOr("support_mail_failed", "Your mail could not be written");
}

ESupportMailOutcome SupportContact::ContactSupport(std::string_view playerId, std::string_view customContext,
                                                   std::string_view subjectSuffix, std::string_view bodyBlock) {
    const std::string subject = SupportSubject(subjectSuffix);
    const std::string body = SupportBody(playerId, bodyBlock);
    // Stays empty if writing fails, and the mail is then opened with an empty attachment path.
    fs::path attachment;
    try {
        attachment = WriteDiagnostics(DiagnosticsText(playerId, customContext));
    } catch (const std::exception& error) {
        // The player can still write to us without the file.
        platform::Log::Warning("[SupportContact] diagnostics file not written: {}", error.what());
    }
    // Runs after the write so that the new file counts among the newest ones kept.
    ClearOldDiagnostics();
    return OpenMail(subject, body, attachment);
}

ESupportMailOutcome SupportContact::SendFeedback(std::string_view playerId, std::string_view cloudPlayerId) {
    const std::string subject = "Feedback - " + options_.app.productName + " " + options_.app.version;
    // Feedback has no diagnostics, hence the empty path.
    return OpenMail(subject, FeedbackBody(playerId, cloudPlayerId), {});
}

std::string SupportContact::SupportSubject(std::string_view subjectSuffix) const {
    std::string subject = "Support - " + options_.app.productName + " " + options_.app.version;
    if (!IsBlank(subjectSuffix)) subject += " - " + std::string(subjectSuffix);
    return subject;
}

std::string SupportContact::SupportBody(std::string_view playerId, std::string_view bodyBlock) {
    std::string body;
    Line(body, "Hi, please describe your issue or question:");
    Line(body, "");
    Line(body, "...");
    Line(body, "");
    // A caller's block replaces the PlayerId line rather than joining it, so a caller that passes
    // one has to put the id in the block if the mail should show it.
    if (!IsBlank(bodyBlock)) {
        Line(body, "------ Please do not delete the information below ------");
        Line(body, TrimEnd(bodyBlock));
    } else if (!playerId.empty()) {
        Line(body, "PlayerId: " + std::string(playerId));
    }
    Line(body, "");
    Line(body, "(Attached: diagnostics.txt)");
    return TrimEnd(body);
}

std::string SupportContact::DiagnosticsText(std::string_view playerId, std::string_view customContext) const {
    const ApplicationInfo& app = options_.app;
    const platform::device::DeviceInfo& device = options_.device;
    std::string text;
    Line(text, "==== Support Diagnostics ====");
    Line(text, "Time: " + LocalTime("%Y-%m-%d %H:%M:%S"));
    Line(text, "App: " + app.productName);
    Line(text, "Bundle: " + app.applicationId);
    Line(text, "Version: " + app.version);
    Line(text, "Engine: " + app.engineVersion);
    if (!playerId.empty()) Line(text, "PlayerId: " + std::string(playerId));
    Line(text, "");
    // Sections without content are left out, header included.
    if (!IsBlank(customContext)) Section(text, "---- Custom Context ----", customContext);
    Line(text, "---- Device (Engine) ----");
    Line(text, "Model: " + device.model);
    Line(text, "OS: " + device.operatingSystem);
    Line(text, fmt::format("CPU: {} ({} cores)", device.processorType, device.processorCount));
    Line(text, fmt::format("RAM: {} MB", device.systemMemoryMb));
    Line(text, fmt::format("GPU: {} ({})", options_.graphics.deviceName, options_.graphics.api));
    Line(text, fmt::format("GPU RAM: {} MB", options_.graphics.memoryMb));
    Line(text, "");
    if (const std::string report = SystemReportText(); !report.empty()) Section(text, "---- System Info (Console) ----", report);
    // Logs go last, so when the text is too long the cut below takes them before anything else.
    if (const std::string logs = LogExcerpt(); !logs.empty()) Section(text, "---- Logs (Console) ----", logs);
    // The limit counts bytes, not letters, so text outside ASCII reaches it with fewer characters.
    if (text.size() > MAX_DIAGNOSTICS_CHARS) text.resize(MAX_DIAGNOSTICS_CHARS);
    return text;
}

std::string SupportContact::FeedbackBody(std::string_view playerId, std::string_view cloudPlayerId) const {
    // Empty ids are replaced by words, so a reader can tell a missing id from a damaged mail.
    return fmt::format(
        "Hi! Tell us what we could do better:\n\n...\n\n------ Please do not delete the information below ------\n"
        "Version: {}\nPlayerId: {}\nCloudPlayerId: {}",
        options_.app.version, playerId.empty() ? "not read yet" : playerId,
        cloudPlayerId.empty() ? "not signed in" : cloudPlayerId);
}

std::vector<SupportContact::ConsoleEntry> SupportContact::RecentLogEntries() {
    std::vector<ConsoleEntry> entries;
    for (const std::string& line : platform::Log::RecentLines()) {
        // Ring lines read "hh:mm:ss.mmm [L] message".
        const size_t open = line.find(" [");
        const size_t close = open == std::string::npos ? std::string::npos : line.find("] ", open);
        // "12:00:01.250 [W] low memory" gives level "W" and message "low memory", and the time is
        // dropped. A line without both brackets is kept whole under the level "Log".
        if (close == std::string::npos) entries.push_back({"Log", line, {}});
        else entries.push_back({line.substr(open + 2, close - open - 2), line.substr(close + 2), {}});
    }
    return entries;
}

fs::path SupportContact::WriteDiagnostics(const std::string& text) const {
    const fs::path folder = options_.app.temporaryCachePath;
    fs::create_directories(folder);
    // The name is exact to the second, so two reports within one second share a file and the later
    // one replaces the text.
    const fs::path file = folder / (FILE_PREFIX + LocalTime("%Y%m%d_%H%M%S") + ".txt");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // The UTF-8 byte order mark comes first and is not counted in the text limit.
    out << "\xEF\xBB\xBF" << text;
    // Closed before the check because buffered text may reach the disk only now; a full disk would
    // otherwise go unnoticed.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + file.string());
    return file;
}

void SupportContact::ClearOldDiagnostics() const {
    // Error codes instead of exceptions: this runs outside the caller's try block. A folder that
    // cannot be read just ends the loop.
    std::error_code ec;
    std::vector<std::pair<fs::file_time_type, fs::path>> files;
    for (fs::directory_iterator it(options_.app.temporaryCachePath, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The folder can hold other files, so only names with our prefix and extension are
        // candidates for removal.
        if (name.rfind(FILE_PREFIX, 0) != 0 || it->path().extension() != ".txt") continue;
        std::error_code timeError;
        const auto written = fs::last_write_time(it->path(), timeError);
        // A file whose time cannot be read is left out of the list and therefore never removed.
        if (!timeError) files.emplace_back(written, it->path());
    }
    // Newest first, so the files to remove are those from index 5 on: with seven files, the two
    // oldest go.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = KEPT_DIAGNOSTICS_FILES; i < files.size(); ++i) {
        std::error_code removeError;
        fs::remove(files[i].second, removeError);
    }
}

std::string SupportContact::SystemReportText() const {
    if (!options_.systemReport) return {};
    try {
        std::string text;
        for (const auto& [category, entries] : options_.systemReport()) {
            Line(text, "[" + category + "]");
            // A key without a value is still listed, as "null".
            for (const auto& [key, value] : entries) Line(text, key + ": " + value.value_or("null"));
            Line(text, "");
        }
        return text;
    } catch (const std::exception&) {
        // If the console throws, the part gathered so far is dropped too and the section is left
        // out.
        return {};
    }
}

std::string SupportContact::LogExcerpt() const {
    if (!options_.consoleEntries) return {};
    try {
        const std::vector<ConsoleEntry> entries = options_.consoleEntries();
        // Differs from having no console at all: this text makes the section appear and says that
        // the log was empty.
        if (entries.empty()) return "<no logs>";
        std::string text;
        // Keeps the last 200 entries: with 250, reading starts at index 50. The comparison guards
        // the unsigned subtraction, which would wrap around for a shorter list.
        const size_t first = entries.size() > MAX_LOG_ENTRIES ? entries.size() - MAX_LOG_ENTRIES : 0;
        // Also stops once the text has reached the limit; the last entry may overshoot it and is
        // cut after the loop.
        for (size_t i = first; i < entries.size() && text.size() < MAX_DIAGNOSTICS_CHARS; ++i) {
            const ConsoleEntry& entry = entries[i];
            Line(text, "[" + entry.level + "] " + entry.message);
            if (!entry.stackTrace.empty()) Line(text, entry.stackTrace);
            Line(text, "");
        }
        if (text.size() > MAX_DIAGNOSTICS_CHARS) text.resize(MAX_DIAGNOSTICS_CHARS);
        return text;
    } catch (const std::exception&) {
        return {};
    }
}

ESupportMailOutcome SupportContact::OpenMail(const std::string& subject, const std::string& body, const fs::path& attachment) {
    try {
        platform::device::MailMessage message;
        message.to = {options_.supportAddress};
        message.subject = subject;
        message.body = body;
        message.attachment = attachment;
        const platform::device::MailResult result = mail_.Open(message);
        // An error text is only logged; the outcome depends on the two flags below.
        if (!result.error.empty()) platform::Log::Warning("[SupportContact] Failed to open email app: {}", result.error);
        // Checked before `written`, so a mail that was both written and handed over counts as
        // opened.
        if (result.handedOver) {
            platform::Log::Info("[SupportContact] the mail program opened the support mail");
            return ESupportMailOutcome::MailProgramOpened;
        }
        if (result.written) {
            platform::Log::Info("[SupportContact] the support mail is in the outbox: {}", result.emlPath.string());
            return ESupportMailOutcome::SavedToOutbox;
        }
    } catch (const std::exception& error) {
        platform::Log::Warning("[SupportContact] Failed to open email app: {}", error.what());
    }
    return ESupportMailOutcome::Failed;
}

std::string SupportContact::LocalTime(const char* format) const {
    const std::time_t now = std::chrono::system_clock::to_time_t(clock_.UtcNow());
    // localtime_r fills our own struct, where localtime would share one static buffer between
    // threads.
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    const size_t n = std::strftime(buffer, sizeof buffer, format, &local);
    // strftime returns 0 when the result does not fit, which gives an empty string. The formats
    // used here need at most 19 characters.
    return std::string(buffer, n);
}

} // namespace Orchardy::Scripts::Cloud
