/*
 * Gathers what support needs to know about a boot and renders it as a status line, an id block or
 * a longer context text. Setters write into one static State and drop the cached status line when
 * a value changes; the two support texts are built afresh on each call. Meanwhile a log sink keeps
 * the first error line of the current instance. AutoStart begins a run: it clears the old facts,
 * replaces the instance and then starts BootAnalytics.
 */
#include "core/boot/BootDiagnostics.h"

#include "core/identity/ICloudSaveState.h"
#include "core/identity/IIdentityState.h"
#include "core/identity/IdentityBootPolicy.h"
#include "core/identity/PlayerCode.h"
#include "core/boot/BootAnalytics.h"
#include "platform/codec/Hasher.h"

#include <cctype>
#include <utility>

namespace Orchardy::Scripts::Core {

namespace {

// AutoStart clears all of this but the environment, which is set separately and holds across runs.
struct State {
    BootDiagnostics::Environment environment;
    std::unique_ptr<BootDiagnostics> current;
    std::string playerId;
    std::string cloudPlayerId;
    std::string catalogVersion;
    std::string pendingNames;
    std::optional<platform::device::Reachability> reachability;
    std::shared_ptr<const std::string> statusLine;
};

State& S() {
    static State state;
    return state;
}

// Tells the setters whether anything changed, so that setting the same value again keeps the
// cached status line.
bool SetIfChanged(std::string& field, std::string value) {
    if (field == value) return false;
    field = std::move(value);
    return true;
}

std::string Or(const std::string& value, std::string_view fallback) {
    return value.empty() ? std::string(fallback) : value;
}

// Worked out from the cloud player id on each call; the fallback stands in when that id yields no
// code.
std::string PlayerCodeOr(std::string_view fallback) {
    return Identity::PlayerCode::From(S().cloudPlayerId).value_or(std::string(fallback));
}

std::string ReachabilityName() {
    return S().reachability ? std::string(platform::device::ToString(*S().reachability)) : "not read";
}

// A device id signs the player in, so support sees a one-way fingerprint that
// is enough to match devices but cannot be replayed.
std::string Fingerprint(std::string_view deviceId) {
    // The first 12 of the 64 hex digits, 48 bits, follow the "#", which makes 13 characters.
    return "#" + platform::codec::Hasher::Sha256Hex(deviceId).substr(0, 12);
}

void AppendLine(std::string& text, std::string_view line) {
    text.append(line).append("\n");
}

void AppendDeviceLines(std::string& text) {
    const Cloud::IIdentityState* identity = S().environment.identity;
    const std::optional<std::string> deviceId = identity ? identity->deviceId() : std::nullopt;
    // No identity state, no id and an empty id all read the same, and both lines are still written
    // so that the text keeps its shape.
    if (!deviceId || deviceId->empty()) {
        AppendLine(text, "DeviceId: unavailable");
        AppendLine(text, "ExternalId: unavailable");
        return;
    }
    const std::string fingerprint = Fingerprint(*deviceId);
    AppendLine(text, "DeviceId: " + fingerprint);
    // Built from the fingerprint as well, so the raw device id does not get into the text through
    // this line.
    AppendLine(text, "ExternalId: " + Cloud::IdentityBootPolicy::ExternalIdFor(identity->idNamespace(), fingerprint));
}

void AppendIdentityLine(std::string& text) {
    const Cloud::IIdentityState* identity = S().environment.identity;
    if (!identity) return;
    std::string words;
    if (identity->hasDeviceOverride()) words += "device-override ";
    if (identity->viewOnly()) words += "view-only ";
    if (words.empty()) return;
    // Each word brings a space after it, and the last one is cut here. With neither flag set there
    // is no Identity line at all.
    words.pop_back();
    AppendLine(text, "Identity: " + words);
}

void AppendCloudSaveLine(std::string& text) {
    std::string outcome = BootDiagnostics::cloudOutcome;
    // The outcome recorded during this boot wins; the save state's last one is used only when that
    // is empty. With neither, at revision 0, the line reads "CloudSave: rev=0 none".
    if (outcome.empty() && S().environment.cloudSave) outcome = S().environment.cloudSave->lastOutcome();
    AppendLine(text, "CloudSave: rev=" + std::to_string(BootDiagnostics::cloudRev) + " " + Or(outcome, "none"));
}

// Last step of both support texts: it cuts the line break AppendLine leaves at the end, then
// redacts the whole text at once. The cast is needed because isspace is undefined for negative
// char values.
std::string Finished(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    // Tokens registered with the log never leave the device, not even by mail.
    return platform::Log::Redact(text);
}

// Shown only when the catalog differs from the app: version 1.4.0 with catalog 1.4.2 gives "
// [c1.4.2]", while equal versions give nothing.
std::string CatalogSuffix() {
    const std::string& catalog = S().catalogVersion;
    if (catalog.empty() || catalog == S().environment.appVersion) return {};
    return " [c" + catalog + "]";
}

} // namespace

// Forwards the log's lines to the capture while it is on.
class BootDiagnostics::Capture final : public platform::ILogSink {
public:
    explicit Capture(BootDiagnostics& owner) : _owner(&owner) {}
    void Write(platform::LogLevel level, std::string_view line) override {
        if (_owner) _owner->HandleLogMessage(MessageOf(level, line), {}, level);
    }
    // The sink is shared with the log and may outlive its owner; lines that reach it after this
    // are ignored.
    void Detach() { _owner = nullptr; }

private:
    // Lines arrive as "<time> [<Level>] <message>".
    static std::string_view MessageOf(platform::LogLevel level, std::string_view line) {
        // With the level written as "Error", "12:00:01 [Error] Save failed" gives "Save failed". A
        // line without the tag is taken whole. The result is a view into the line and must not be
        // kept beyond it.
        const std::string tag = " [" + std::string(platform::ToString(level)) + "] ";
        const size_t at = line.find(tag);
        return at == std::string_view::npos ? line : line.substr(at + tag.size());
    }
    BootDiagnostics* _owner;
};

// The cached status line reads none of these fields, so they can be written directly without
// DropStatusLine.
int32_t BootDiagnostics::cloudRev = 0;
std::string BootDiagnostics::cloudOutcome;
std::string BootDiagnostics::contentOutcome;
int64_t BootDiagnostics::contentBytes = 0;
int32_t BootDiagnostics::contentMs = 0;
bool BootDiagnostics::installStarted = false;
bool BootDiagnostics::initPassCompleted = false;

void BootDiagnostics::AutoStart() {
    State& s = S();
    s.playerId.clear();
    s.cloudPlayerId.clear();
    s.catalogVersion.clear();
    cloudRev = 0;
    cloudOutcome.clear();
    contentOutcome.clear();
    contentBytes = 0;
    DropStatusLine();
    contentMs = 0;
    s.pendingNames.clear();
    s.reachability.reset();
    installStarted = false;
    initPassCompleted = false;

    // The old capture leaves the log before the new one joins, so no line is handled by both.
    if (s.current) s.current->Stop();
    s.current = std::make_unique<BootDiagnostics>();
    s.current->Start();

    // Comes after the capture is on, so an error logged while the analytics start can become the
    // first error.
    BootAnalytics::Start();
}

void BootDiagnostics::SetEnvironment(Environment environment) {
    S().environment = std::move(environment);
    // The status line carries the app version, which may just have changed.
    DropStatusLine();
}

BootDiagnostics* BootDiagnostics::current() { return S().current.get(); }

const std::string& BootDiagnostics::playerId() { return S().playerId; }
void BootDiagnostics::setPlayerId(std::string value) {
    if (SetIfChanged(S().playerId, std::move(value))) DropStatusLine();
}
const std::string& BootDiagnostics::cloudPlayerId() { return S().cloudPlayerId; }
void BootDiagnostics::setCloudPlayerId(std::string value) {
    if (SetIfChanged(S().cloudPlayerId, std::move(value))) DropStatusLine();
}
const std::string& BootDiagnostics::catalogVersion() { return S().catalogVersion; }
void BootDiagnostics::setCatalogVersion(std::string value) {
    if (SetIfChanged(S().catalogVersion, std::move(value))) DropStatusLine();
}
const std::string& BootDiagnostics::pendingNames() { return S().pendingNames; }
void BootDiagnostics::SetPending(std::string names) {
    if (SetIfChanged(S().pendingNames, std::move(names))) DropStatusLine();
}

void BootDiagnostics::SetReachability(platform::device::Reachability value) {
    // A reachability not read yet differs from every value, so the first reading is stored
    // whatever it is.
    if (S().reachability == value) return;
    S().reachability = value;
    DropStatusLine();
}

void BootDiagnostics::DropStatusLine() { S().statusLine.reset(); }

// The same pointer comes back until a fact changes. Dropping the line releases only the hold kept
// here, so a caller can go on using the text it was given.
std::shared_ptr<const std::string> BootDiagnostics::BuildStatusLine() {
    State& s = S();
    if (s.statusLine) return s.statusLine;

    std::string line = "v" + s.environment.appVersion + CatalogSuffix();
    if (const auto code = Identity::PlayerCode::From(s.cloudPlayerId)) line += " (" + *code + ")";
    // Only a lost connection is shown; a reachability that was not read adds nothing, unlike in
    // the support texts, which say "not read".
    if (s.reachability == platform::device::Reachability::NotReachable) line += " net:NotReachable";
    // The error and the pending names each begin a line of their own below the version.
    if (s.current && s.current->hasError()) line += "\n" + *s.current->firstError();
    if (!s.pendingNames.empty()) line += "\npending: " + s.pendingNames;

    s.statusLine = std::make_shared<const std::string>(std::move(line));
    return s.statusLine;
}

// Ids and states only; the content line, first error and pending names are left to
// BuildSupportContext.
std::string BootDiagnostics::BuildSupportIdBlock(std::optional<std::string_view> bootState) {
    const State& s = S();
    std::string text;
    AppendLine(text, "Version: " + s.environment.appVersion);
    AppendLine(text, "PlayerId: " + Or(s.playerId, "not read yet"));
    AppendLine(text, "CloudPlayerId: " + Or(s.cloudPlayerId, "not signed in"));
    AppendLine(text, "PlayerCode: " + PlayerCodeOr("not signed in"));
    AppendDeviceLines(text);
    AppendIdentityLine(text);
    AppendCloudSaveLine(text);
    AppendLine(text, "Device: " + s.environment.deviceModel + " / " + s.environment.operatingSystem);
    AppendLine(text, "Boot: " + std::string(bootState.value_or("unknown")));
    AppendLine(text, "Net: " + ReachabilityName());
    return Finished(std::move(text));
}

std::string BootDiagnostics::BuildSupportContext(std::optional<std::string_view> bootState) {
    const State& s = S();
    // Guards the dereference of firstError below, as there may be no instance yet or no error
    // caught.
    const bool hasFirstError = s.current && s.current->hasError();
    std::string text;
    AppendLine(text, "---- Loading screen ----");
    AppendLine(text, "Version: " + s.environment.appVersion);
    AppendLine(text, "PlayerId: " + Or(s.playerId, "not read yet (save not loaded)"));
    AppendLine(text, "CloudPlayerId: " + Or(s.cloudPlayerId, "not signed in"));
    AppendLine(text, "PlayerCode: " + PlayerCodeOr("not signed in"));
    AppendDeviceLines(text);
    AppendIdentityLine(text);
    AppendCloudSaveLine(text);
    AppendLine(text, BuildContentLine());
    AppendLine(text, "Platform: " + s.environment.platformName + " / " + s.environment.operatingSystem);
    AppendLine(text, "Device: " + s.environment.deviceModel);
    AppendLine(text, "Boot: " + std::string(bootState.value_or("unknown")));
    AppendLine(text, "Net: " + ReachabilityName());
    AppendLine(text, "FirstError: " + (hasFirstError ? *s.current->firstError() : std::string("none")));
    AppendLine(text, "Pending: " + Or(s.pendingNames, "none"));
    return Finished(std::move(text));
}

std::string BootDiagnostics::BuildContentLine() {
    // Without an outcome the size and time mean nothing and are left out. With "done", 2048 and
    // 350 the line is "Content: done 2048 bytes 350 ms".
    if (contentOutcome.empty()) return "Content: none";
    return "Content: " + contentOutcome + " " + std::to_string(contentBytes) + " bytes " + std::to_string(contentMs) +
           " ms";
}

BootDiagnostics::BootDiagnostics() = default;

// Without this the log could go on calling a capture whose owner is gone.
BootDiagnostics::~BootDiagnostics() { Stop(); }

void BootDiagnostics::Start() {
    if (_isCapturing) return;
    _isCapturing = true;
    // Each Start makes a new sink, since Stop detaches the old one for good.
    _capture = std::make_shared<Capture>(*this);
    platform::Log::AddSink(_capture);
}

void BootDiagnostics::Stop() {
    if (!_isCapturing) return;
    _isCapturing = false;
    // Detached before it is removed, so a sink the log still holds no longer calls into this
    // object.
    _capture->Detach();
    platform::Log::RemoveSink(_capture);
    _capture.reset();
}

// Forgetting the error also opens the slot again: the next error line is kept as the first one.
void BootDiagnostics::Clear() {
    _firstError.reset();
    // The status line shows only the current instance's error, so another instance leaves the
    // cache alone.
    if (S().current.get() == this) DropStatusLine();
}

void BootDiagnostics::HandleLogMessage(std::string_view condition, std::string_view, platform::LogLevel type) {
    // The first error stays until Clear, since later ones often only follow from it. The
    // comparison relies on the levels being ordered by severity.
    if (_firstError || type < platform::LogLevel::Error) return;
    std::string shortened = Shorten(condition);
    // A message with a blank first line does not take the slot, so a later error with words still
    // can.
    if (shortened.empty()) return;
    _firstError = std::move(shortened);
    if (S().current.get() == this) DropStatusLine();
}

// Keeps the first line without the blanks around it: "  Save failed \nat Load" becomes "Save
// failed". A message that starts with a line break gives an empty string.
std::string BootDiagnostics::Shorten(std::string_view message) {
    message = message.substr(0, message.find_first_of("\r\n"));
    const size_t first = message.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const size_t last = message.find_last_not_of(" \t");
    message = message.substr(first, last - first + 1);
    // A message of exactly _MAX_LENGTH bytes stays whole; a longer one keeps its first _MAX_LENGTH
    // - 1 bytes, and an ellipsis marks the cut.
    if (message.size() <= _MAX_LENGTH) return std::string(message);
    return std::string(message.substr(0, _MAX_LENGTH - 1)) + "…";
}

} // namespace Orchardy::Scripts::Core
