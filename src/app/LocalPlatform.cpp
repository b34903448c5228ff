/*
 * Builds the platform services the game runs on from JSON settings in the assets and state in the
 * data folder, and lends them out as non-owning pointers. The constructor works in dependency
 * order: launcher, HTTP client and preferences come first, and device services come before the
 * store and ads, which take the reachability object. Complaints about settings gather in local
 * lists and go through Report into problems_, so construction carries on with what could be read.
 * The mode decides who answers prompts and whether desktop programs may be started.
 */
#include "app/LocalPlatform.h"

#include "platform/ads/AdsSettings.h"
#include "platform/ads/LocalAdMediation.h"
#include "platform/attribution/LocalAttribution.h"
#include "platform/analytics_sdk/AnalyticsRecorder.h"
#include "platform/analytics_sdk/DispatchSettings.h"
#include "platform/analytics_sdk/LocalGameAnalytics.h"
#include "platform/analytics_sdk/LocalTelemetry.h"
#include "platform/audio/IAudioBackend.h"
#include "platform/cloud_backend/CloudBackendFactory.h"
#include "platform/cloud_backend/CloudBackendSettings.h"
#include "platform/content/ContentSettings.h"
#include "platform/content/ContentSystem.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/crash/LocalCrashReporter.h"
#include "platform/debug_console/OptionRegistry.h"
#include "platform/debug_console/StandInOptions.h"
#include "platform/device/AppRelaunch.h"
#include "platform/device/Clipboard.h"
#include "platform/device/DesktopNotifier.h"
#include "platform/device/DeviceSettings.h"
#include "platform/device/EmlMailIntent.h"
#include "platform/device/LocalNotifications.h"
#include "platform/device/LocalReachability.h"
#include "platform/device/LocalRemotePushes.h"
#include "platform/device/NotificationTimers.h"
#include "platform/device/ProcessLauncher.h"
#include "platform/device/UrlOpener.h"
#include "platform/json/JsonText.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/remote_config/LocalRemoteConfig.h"
#include "platform/store/LocalStore.h"
#include "platform/store/StoreSettings.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

namespace app {
namespace {

// A pointer the caller may share but that owns nothing: the platform object
// keeps every service alive and ends them in its own order.
template <class Interface, class T>
std::shared_ptr<Interface> Borrow(T* service) {
    // The aliasing constructor with an empty owner: get() returns the service while the use count
    // stays 0, so dropping the last copy deletes nothing. A null service gives a pointer that
    // tests false.
    return std::shared_ptr<Interface>(std::shared_ptr<Interface>{}, service);
}

// A settings file read as a whole; an unreadable one leaves an empty object,
// so each loader keeps its defaults, and says why in `found`.
nlohmann::json ReadSettings(const std::filesystem::path& file, std::vector<std::string>& found) {
    std::string error;
    std::optional<nlohmann::json> root = platform::json::ReadJsonFile(file, &error);
    if (!root) {
        found.push_back(file.string() + ": " + error);
        return nlohmann::json::object();
    }
    // A file holding [1, 2] parses without an error but ends here, so callers can look members up
    // by key in whatever comes back.
    if (!root->is_object()) {
        found.push_back(file.string() + ": expected an object");
        return nlohmann::json::object();
    }
    return *root;
}

// Returns a reference into root, which must therefore outlive the result. A missing key and a
// value of another type, such as "telemetry": 5, both give the shared empty object, which is
// static so that the reference stays valid.
const nlohmann::json& MemberOrEmpty(const nlohmann::json& root, const char* key) {
    static const nlohmann::json empty = nlohmann::json::object();
    auto it = root.find(key);
    return it != root.end() && it->is_object() ? *it : empty;
}

} // namespace

// The default size of 128 gives "icons/hicolor/128x128/apps" below the assets folder. The path is
// only put together; whether the file exists is not checked.
std::filesystem::path GameIcon(const std::filesystem::path& assetsDir, int size) {
    return assetsDir / "icons" / "hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps" / "fennwick.png";
}

// The body order matters because later steps take raw pointers or references to what earlier ones
// made. The references passed in are kept for the object's whole life, so the loop and both clocks
// must outlive it.
LocalPlatform::LocalPlatform(platform::FrameLoop& loop, const platform::IUtcClock& utcClock,
                             const platform::IMonotonicClock& monotonicClock, Setup setup)
    : loop_(loop), utcClock_(utcClock), monotonicClock_(monotonicClock), setup_(std::move(setup)) {
    // Only the push service's device token draws from it, and that is kept
    // in the data folder after the first run; the boot time keeps two fresh
    // installs on one machine from drawing the same token.
    random_ = std::make_unique<platform::Random>(static_cast<uint64_t>(monotonicClock.SinceBoot().count()));
    // Made before the Make methods run, because MakeDevice dereferences the launcher, and
    // MakeContent and MakeCloudBackend use the HTTP client.
    launcher_ = std::make_unique<platform::device::PosixProcessLauncher>();
    http_ = std::make_unique<platform::net::CurlHttpClient>(loop_);

    // Comes before the quit hook, which uses preferences_ without a null check, and before
    // MakeStoreAndAds, which hands the pointer to the store.
    OpenPreferences();
    // Like a device's preferences store: what is set is kept when the app quits.
    commitOnQuit_ = loop_.OnQuit([this] {
        // Commit runs only when something is pending. A failure is logged but not added to
        // problems_, since the run is ending anyway.
        if (preferences_->HasPendingChanges() && !preferences_->Commit())
            platform::Log::Error("[Platform] preferences could not be committed at quit");
    });
    std::vector<std::string> found;
    // The same list serves the file read and the parsing. The read is evaluated first as an
    // argument, so its problem is listed ahead of the invalid values.
    crash_ = std::make_unique<platform::crash::LocalCrashReporter>(
        utcClock_, setup_.dataDir,
        platform::crash::CrashSettings::FromJson(ReadSettings(setup_.assetsDir / "platform/crash.json", found), &found));
    Report("crash.json", found);
    // Takes the settings path itself instead of parsed JSON, so nothing about this file passes
    // through Report here.
    remoteConfig_ = std::make_unique<platform::remote_config::LocalRemoteConfig>(
        loop_, utcClock_, setup_.assetsDir / "platform/remote_config.json", setup_.dataDir);
    MakeAnalytics();
    MakeContent();
    // Has to run before MakeStoreAndAds: that passes reachability_.get() on, which would still be
    // null if the two were swapped.
    MakeDevice();
    MakeCloudBackend();
    MakeStoreAndAds();
    // Logged last so that the count covers the problems of every step above.
    platform::Log::Info("[Platform] local stand-ins ready ({}), {} settings problems",
                        setup_.mode == Mode::Headless ? "headless" : "windowed", problems_.size());
}

// The game has ended by now: what it scheduled for later goes to the service manager.
LocalPlatform::~LocalPlatform() {
    // Done in the destructor body, before the members are destroyed, so the desktop notifier and
    // timers given to notifications_ still exist during the call.
    if (notifications_) notifications_->HandOverScheduled();
}

// Prefixes each problem with its source: "ads.json" and "bad value" become "ads.json: bad value"
// in problems_. An empty list does nothing, so callers need not check first.
void LocalPlatform::Report(const std::string& source, const std::vector<std::string>& found) {
    for (const auto& problem : found) {
        platform::Log::Warning("[Platform] {}: {}", source, problem);
        problems_.push_back(source + ": " + problem);
    }
}

// The store logs its own problems; they are only listed here.
void LocalPlatform::NotePreferencesProblems(const std::vector<std::string>& found) {
    for (const auto& problem : found) problems_.push_back("prefs.sqlite: " + problem);
}

// Both ways out assign preferences_, either the file's store or the in-memory one, so later steps
// need not know which it is.
void LocalPlatform::OpenPreferences() {
    auto opened = platform::prefs::SqlitePreferences::Open(setup_.dataDir / platform::prefs::SqlitePreferences::kDefaultFileName,
                                                           utcClock_);
    // Anything but Failed carries a usable store. A recovered one is used like a normal one,
    // except that its problems are listed too.
    if (opened.status != platform::prefs::OpenStatus::Failed) {
        preferences_ = std::move(opened.store);
        if (opened.status == platform::prefs::OpenStatus::Recovered) NotePreferencesProblems(opened.problems);
        return;
    }
    // The game must still start when the store cannot be opened (a locked or
    // read-only data folder): it plays on an in-memory store, and what it
    // keeps there is lost at quit.
    platform::Log::Error("[Platform] cannot open the preferences store in {}; this run keeps preferences in memory only",
                         setup_.dataDir.string());
    NotePreferencesProblems(opened.problems);
    preferences_ = platform::prefs::SqlitePreferences::OpenInMemory();
}

// Gathers read problems and invalid values separately and merges them, so a single Report call
// lists the read problem first.
void LocalPlatform::MakeContent() {
    std::vector<std::string> found;
    const nlohmann::json root = ReadSettings(setup_.assetsDir / "platform/content.json", found);
    std::vector<std::string> invalid;
    auto settings = platform::content::ContentSettings::FromJson(root, &invalid);
    // The catalogue is named after the app's version; the settings file does not repeat it.
    settings.appVersion = FENNWICK_VERSION;
    found.insert(found.end(), invalid.begin(), invalid.end());
    Report("content.json", found);
    // The transport is made from the settings, so this must stay ahead of the next statement,
    // which moves them into the content system.
    auto transport = platform::content::ContentSystem::MakeTransport(settings, loop_, setup_.assetsDir, http_.get());
    content_ = std::make_unique<platform::content::ContentSystem>(loop_, std::move(settings), setup_.assetsDir, setup_.dataDir,
                                                                  std::move(transport));
}

void LocalPlatform::MakeAnalytics() {
    using namespace platform::analytics_sdk;
    std::vector<std::string> found;
    const nlohmann::json root = ReadSettings(setup_.assetsDir / "platform/analytics_sdk.json", found);
    std::string file = "analytics_events.jsonl";
    // A missing "file" entry, or one that is not a string, keeps the default name without a
    // report.
    if (auto it = root.find("file"); it != root.end() && it->is_string()) file = it->get<std::string>();
    // Only a file name is taken, so the setting cannot point outside the data folder.
    const std::filesystem::path name = std::filesystem::path(file).filename();
    // The entry "logs/a.jsonl" has the file name "a.jsonl", which differs from the full entry: it
    // is reported, and "a.jsonl" in the data folder is used. The entry "logs/" has an empty file
    // name, so it is reported and the default name is used.
    if (name.empty() || name != std::filesystem::path(file)) found.push_back("file: must be a plain file name");
    recorder_ = std::make_unique<AnalyticsRecorder>(setup_.dataDir / (name.empty() ? "analytics_events.jsonl" : name));

    std::vector<std::string> invalid;
    // A missing section arrives as an empty object. The second argument repeats the section's name
    // for the loader.
    auto gameSettings = DispatchSettings::FromJson(MemberOrEmpty(root, "gameAnalytics"), "gameAnalytics", &invalid);
    found.insert(found.end(), invalid.begin(), invalid.end());
    auto telemetrySettings = DispatchSettings::FromJson(MemberOrEmpty(root, "telemetry"), "telemetry", &invalid);
    found.insert(found.end(), invalid.begin(), invalid.end());
    Report("analytics_sdk.json", found);
    // Both services hold the one recorder by reference, so it is made earlier in this method and
    // declared ahead of them in the class, which destroys it after them.
    gameAnalytics_ = std::make_unique<LocalGameAnalytics>(loop_, utcClock_, *recorder_, gameSettings);
    telemetry_ = std::make_unique<LocalTelemetry>(loop_, utcClock_, *recorder_, telemetrySettings);
}

void LocalPlatform::MakeCloudBackend() {
    std::vector<std::string> found;
    auto settings = platform::cloud::CloudBackendSettings::Load(setup_.assetsDir / "platform/cloud_backend.json", setup_.dataDir, &found);
    Report("cloud_backend.json", found);
    std::string error;
    // A null result does not stop the start: the reason is logged and listed, cloud_ stays empty,
    // and services() leaves its cloud backend unset.
    cloud_ = platform::cloud::CreateCloudBackend(settings, loop_, *http_, setup_.dataDir, &error, &utcClock_);
    if (!cloud_) {
        platform::Log::Error("[Platform] no cloud backend this run: {}", error);
        problems_.push_back("cloud backend: " + error);
    }
}

void LocalPlatform::MakeStoreAndAds() {
    const bool headless = setup_.mode == Mode::Headless;
    std::vector<std::string> found;
    auto storeSettings = platform::store::StoreSettings::Load(setup_.assetsDir / "platform/store.json", &found);
    Report("store.json", found);
    // Set after loading, so the run's mode decides the confirmation whatever the settings file
    // held. The consent mode below follows the same rule.
    storeSettings.confirmation = headless ? platform::store::ConfirmationMode::Auto : platform::store::ConfirmationMode::AskPlayer;
    // Takes reachability and preferences as raw pointers; both are declared before store_ and so
    // outlive it.
    store_ = std::make_unique<platform::store::LocalStore>(loop_, utcClock_, std::move(storeSettings), setup_.dataDir / "store_orders.json",
                                                           reachability_.get(), preferences_.get());

    // The store's problems are already reported; without the clear they would be listed again
    // under "ads.json".
    found.clear();
    auto adsSettings = platform::ads::AdsSettings::Load(setup_.assetsDir / "platform/ads.json", setup_.dataDir, &found);
    Report("ads.json", found);
    adsSettings.consentMode = headless ? platform::ads::ConsentMode::Auto : platform::ads::ConsentMode::AskPlayer;
    ads_ = std::make_unique<platform::ads::LocalAdMediation>(loop_, std::move(adsSettings), setup_.dataDir / "ads_consent.json",
                                                             reachability_.get());
    attribution_ = std::make_unique<platform::attribution::LocalAttribution>(setup_.dataDir / "attribution_reports.jsonl");
}

void LocalPlatform::MakeDevice() {
    using namespace platform::device;
    std::vector<std::string> found;
    const auto settings = DeviceSettings::Load(setup_.assetsDir / "platform/device.json", &found);
    Report("device.json", found);
    // A headless run never starts desktop programs; mail and links are still
    // written and recorded.
    const bool handOver = setup_.mode == Mode::Windowed && HasDisplay();
    // First of the device services, because the remote pushes below dereference it.
    reachability_ = std::make_unique<LocalReachability>(settings.reachability);
    notifications_ = std::make_unique<LocalNotifications>(loop_, utcClock_, setup_.dataDir / "notifications.json",
                                                          settings.notificationPermissionLatencySeconds);
    // Without a hand-over the notifier and timers stay null and UseDesktop is not called.
    if (handOver) {
        desktopNotifier_ = std::make_unique<DbusDesktopNotifier>("Fennwick", GameIcon(setup_.assetsDir));
        std::error_code ec;
        // On Linux this link names the running executable, which the timers take as the program.
        // The error_code overload keeps a failed read from throwing.
        const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (!ec && SystemdNotificationTimers::Available(*launcher_))
            notificationTimers_ = std::make_unique<SystemdNotificationTimers>(*launcher_, program, setup_.dataDir);
        // The timers may still be null here, when the link could not be read or systemd timers are
        // not available; the notifier is set.
        notifications_->UseDesktop(desktopNotifier_.get(), notificationTimers_.get());
    }
    pushes_ = std::make_unique<LocalRemotePushes>(loop_, *reachability_, setup_.dataDir / "push_token", *random_, settings.pushLatencySeconds);
    // Mail and links are created in both modes; only the flag tells them whether they may start a
    // desktop program.
    mail_ = std::make_unique<EmlMailIntent>(setup_.dataDir / "outbox", utcClock_, *launcher_, handOver);
    urls_ = std::make_unique<XdgUrlOpener>(*launcher_, handOver);
    relaunch_ = std::make_unique<ExecAppRelaunch>(loop_, setup_.arguments);
    clipboard_ = std::make_unique<SystemClipboard>();
}

// Fills a new struct on each call from the current members. The attribution key is a setting of
// the ads service, so it is read from there.
Orchardy::Scripts::Core::PlatformServices LocalPlatform::services() const {
    using namespace platform;
    Orchardy::Scripts::Core::PlatformServices s;
    s.preferences = Borrow<prefs::IPreferences>(preferences_.get());
    s.content = Borrow<content::IContentSystem>(content_.get());
    s.remoteConfig = Borrow<remote_config::IRemoteConfig>(remoteConfig_.get());
    s.crashReporter = Borrow<crash::ICrashReporter>(crash_.get());
    s.gameAnalytics = Borrow<analytics_sdk::IGameAnalytics>(gameAnalytics_.get());
    s.telemetry = Borrow<analytics_sdk::ITelemetry>(telemetry_.get());
    if (cloud_) s.cloudBackend = Borrow<cloud::ICloudBackend>(cloud_.get());
    s.store = Borrow<store::IStore>(store_.get());
    s.ads = Borrow<ads::IAdMediation>(ads_.get());
    s.attribution = Borrow<attribution::IAttribution>(attribution_.get());
    s.attributionKey = ads_->settings().attributionKey;
    s.reachability = Borrow<device::IReachability>(reachability_.get());
    s.localNotifications = Borrow<device::ILocalNotifications>(notifications_.get());
    s.remotePushes = Borrow<device::IRemotePushes>(pushes_.get());
    s.mail = Borrow<device::IMailIntent>(mail_.get());
    s.urls = Borrow<device::IUrlOpener>(urls_.get());
    s.relaunch = Borrow<device::IAppRelaunch>(relaunch_.get());
    s.clipboard = Borrow<device::IClipboard>(clipboard_.get());
    // The pointer is read at the time of the call, so UseAudio must run before services() for the
    // sound output to be included.
    if (audio_) s.audio = Borrow<audio::IAudioBackend>(audio_);
    return s;
}

// Passes raw pointers to the services, which stay valid because consoleOptions_ is declared after
// them and is destroyed first.
void LocalPlatform::ShowInConsole(platform::debug_console::OptionRegistry& registry) {
    platform::debug_console::StandIns standIns;
    standIns.store = store_.get();
    standIns.ads = ads_.get();
    standIns.reachability = reachability_.get();
    standIns.notifications = notifications_.get();
    standIns.pushes = pushes_.get();
    standIns.mail = mail_.get();
    standIns.urls = urls_.get();
    standIns.relaunch = relaunch_.get();
    // The old options must be gone before the new ones are built. Assignment alone would construct
    // the new object first, so both would exist at once for a moment.
    consoleOptions_.reset();
    consoleOptions_ = std::make_unique<platform::debug_console::StandInOptions>(registry, standIns);
}

} // namespace app
