/*
 * Holds notifications and their channels in memory, mirrors them to one JSON file, and moves a
 * notification from scheduled to delivered once its time has come. The constructor loads the file,
 * delivers what is overdue as if the game were closed, saves, and only then starts polling on the
 * frame loop. Deliverable weighs permission, channel and focus to decide whether a due
 * notification is shown or just recorded. UseDesktop belongs at the start of a run, where it stops
 * the previous run's timers, and HandOverScheduled at the end, where it starts new ones; the timer
 * names saved in the file link the two.
 */
#include "platform/device/LocalNotifications.h"

#include "platform/core/Log.h"
#include "platform/device/DesktopNotifier.h"
#include "platform/device/NotificationTimers.h"
#include "platform/json/AtomicFile.h"
#include "platform/json/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <limits>
#include <system_error>

namespace platform::device {

namespace {

using Json = nlohmann::json;

// Indexed by the enum's value, so the order must follow the enumerators. The names are also what
// the file stores: after a rename, older files no longer match and Load uses its fallback.
constexpr std::array kImportanceNames{"None", "Min", "Low", "Default", "High"};
constexpr std::array kPermissionNames{"NotDetermined", "RequestPending", "Allowed", "Denied"};

int64_t ToMs(UtcTime t) { return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count(); }

// The clock's ticks reach only about 292 years either side of 1970; a stored
// time beyond that would overflow them.
bool FitsClock(int64_t ms) {
    // With nanosecond ticks the limit is 9223372036854 ms; one millisecond more would no longer
    // fit a 64-bit tick count.
    constexpr int64_t kLimit = std::chrono::duration_cast<std::chrono::milliseconds>(UtcTime::duration::max()).count();
    return ms >= -kLimit && ms <= kLimit;
}
UtcTime FromMs(int64_t ms) {
    // A time out of range becomes the epoch, which counts as long past.
    return FitsClock(ms) ? UtcTime(std::chrono::duration_cast<UtcTime::duration>(std::chrono::milliseconds(ms))) : UtcTime{};
}

template <size_t N>
int IndexOf(const std::array<const char*, N>& names, const std::string& name, int fallback) {
    // Returns the position of the name, so "Low" gives 2 among the importance names; an unknown or
    // empty name gives the fallback.
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<int>(i);
    return fallback;
}

Json ToJson(const LocalNotification& n) {
    return Json{{"id", n.id},           {"channelId", n.channelId},       {"title", n.title},
                {"text", n.text},       {"intentData", n.intentData},     {"fireTimeMs", ToMs(n.fireTime)},
                {"smallIcon", n.smallIcon}, {"largeIcon", n.largeIcon},   {"bigTextStyle", n.bigTextStyle},
                {"showInForeground", n.showInForeground}};
}

// The keys must match those in ToJson. A missing key takes the default given here, while a value
// of the wrong type throws a Json::exception, which the callers catch.
LocalNotification NotificationFrom(const Json& j) {
    LocalNotification n;
    n.id = j.value("id", 0);
    n.channelId = j.value("channelId", "");
    n.title = j.value("title", "");
    n.text = j.value("text", "");
    n.intentData = j.value("intentData", "");
    n.fireTime = FromMs(j.value("fireTimeMs", int64_t{0}));
    n.smallIcon = j.value("smallIcon", "");
    n.largeIcon = j.value("largeIcon", "");
    n.bigTextStyle = j.value("bigTextStyle", false);
    n.showInForeground = j.value("showInForeground", false);
    return n;
}

} // namespace

std::string_view ToString(Importance value) { return kImportanceNames[static_cast<size_t>(value)]; }
std::string_view ToString(PermissionStatus value) { return kPermissionNames[static_cast<size_t>(value)]; }
std::string_view ToString(NotificationFault fault) { return fault == NotificationFault::PermissionDenied ? "PermissionDenied" : "None"; }

LocalNotifications::LocalNotifications(FrameLoop& loop, const IUtcClock& clock, std::filesystem::path file, double permissionLatencySeconds)
    : loop_(loop), clock_(clock), file_(std::move(file)), permissionLatency_(permissionLatencySeconds), calls_(loop) {
    Load();
    // What fell due while the game was closed reached the tray without it.
    DeliverDue(false);
    // Needed even when nothing was due: the file is rewritten without the launch notification just
    // loaded, so the next start does not report the same tap again.
    Save();
    poll_ = loop_.Add(FramePhase::Update, [this] { DeliverDue(true); });
}

void LocalNotifications::UseDesktop(IDesktopNotifier* notifier, INotificationTimers* timers) {
    notifier_ = notifier;
    timerService_ = timers;
    // Without a timer service the names stay in the list and in the file, so a later run that has
    // one can still stop those timers.
    if (!timerService_ || timers_.empty()) return;
    // Only names of our own timers are stopped, whatever the file says.
    const auto ours = [](const std::string& unit) {
        constexpr std::string_view prefix = "fennwick-notification-";
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        if (unit.rfind(prefix, 0) != 0 || unit.size() > 80) return false;
        return std::all_of(unit.begin(), unit.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
    };
    for (const std::string& unit : timers_)
        if (ours(unit)) timerService_->Cancel(unit);
    timers_.clear();
    Save();
}

void LocalNotifications::HandOverScheduled() {
    if (!timerService_) return;
    const UtcTime now = clock_.UtcNow();
    for (const auto& n : scheduled_) {
        // What is already due needs no timer, because the next start delivers it from the file.
        // The check passes false since the game will be closed when the timer fires, so focus must
        // not count.
        if (n.fireTime <= now || !Deliverable(n, false)) continue;
        std::string unit = timerService_->Schedule(n);
        // A name already in the list is not added twice, so handing over again does not make it
        // grow.
        if (!unit.empty() && std::find(timers_.begin(), timers_.end(), unit) == timers_.end()) timers_.push_back(std::move(unit));
    }
    // The names have to reach the file before the process ends, or the next run could not stop
    // these timers.
    Save();
}

// Static, so the caller gets one entry without building the whole object, whose constructor would
// deliver overdue notifications and rewrite the file. An unreadable file, unexpected content or an
// unknown id all give nullopt.
std::optional<LocalNotification> LocalNotifications::ReadScheduled(const std::filesystem::path& file, int id) {
    std::string error;
    auto text = json::AtomicFile::Read(file, &error);
    auto root = text ? json::ParseJson(*text, &error) : std::nullopt;
    if (!root || !root->is_object()) return std::nullopt;
    try {
        for (const auto& n : root->value("scheduled", Json::array()))
            if (n.is_object() && n.value("id", 0) == id) return NotificationFrom(n);
    } catch (const Json::exception&) {
    }
    return std::nullopt;
}

void LocalNotifications::RequestPermission() {
    if (permission_ != PermissionStatus::NotDetermined) return;
    permission_ = PermissionStatus::RequestPending;
    calls_.After(permissionLatency_, [this] {
        // The fault is read when the answer arrives, not when the request was made, so switching
        // it in between changes the outcome.
        permission_ = fault_ == NotificationFault::PermissionDenied ? PermissionStatus::Denied : PermissionStatus::Allowed;
        Log::Info("[Notifications] permission {}", ToString(permission_));
        Save();
    });
}

// The denial is laid over the stored answer without changing it: Save still writes Allowed, and
// clearing the fault brings Allowed back.
PermissionStatus LocalNotifications::permission() const {
    // The player can switch notifications off in the system settings at any time.
    if (fault_ == NotificationFault::PermissionDenied && permission_ == PermissionStatus::Allowed) return PermissionStatus::Denied;
    return permission_;
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    if (channel.id.empty()) {
        Log::Warning("[Notifications] channel without an id ignored");
        return;
    }
    auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
    if (it != channels_.end()) *it = channel;
    else channels_.push_back(channel);
    Save();
}

// The pointer leads into channels_ and may dangle once a channel is added, so use it at once and
// do not keep it.
const NotificationChannel* LocalNotifications::FindChannel(const std::string& id) const {
    auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == id; });
    return it == channels_.end() ? nullptr : &*it;
}

int LocalNotifications::Schedule(const LocalNotification& notification) {
    if (!FindChannel(notification.channelId)) {
        Log::Warning("[Notifications] '{}' not scheduled: no channel '{}'", notification.title, notification.channelId);
        return 0;
    }
    LocalNotification n = notification;
    if (n.id <= 0) n.id = nextId_;
    // Keeps nextId_ above the ids used so far. With nextId_ at 1, scheduling id 7 moves it to 8,
    // and the next notification without an id gets 8. The largest int is left out because adding 1
    // would overflow.
    if (n.id < std::numeric_limits<int>::max()) nextId_ = std::max(nextId_, n.id + 1);
    auto it = std::find_if(scheduled_.begin(), scheduled_.end(), [&](const auto& s) { return s.id == n.id; });
    if (it != scheduled_.end()) *it = n;
    else scheduled_.push_back(n);
    Save();
    return n.id;
}

void LocalNotifications::Cancel(int id) {
    const size_t before = scheduled_.size() + displayedIds_.size();
    std::erase_if(scheduled_, [&](const auto& s) { return s.id == id; });
    std::erase(displayedIds_, id);
    if (scheduled_.size() + displayedIds_.size() != before) Save();
}

void LocalNotifications::CancelAll() {
    scheduled_.clear();
    displayedIds_.clear();
    Save();
}

std::vector<LocalNotification> LocalNotifications::displayed() const {
    std::vector<LocalNotification> out;
    for (const auto& d : delivered_)
        if (std::find(displayedIds_.begin(), displayedIds_.end(), d.notification.id) != displayedIds_.end()) out.push_back(d.notification);
    return out;
}

bool LocalNotifications::Tap(int id) {
    // An id can occur more than once in the history, so the search runs from the newest delivery
    // back.
    auto it = std::find_if(delivered_.rbegin(), delivered_.rend(), [&](const auto& d) { return d.notification.id == id; });
    if (it == delivered_.rend() || std::find(displayedIds_.begin(), displayedIds_.end(), id) == displayedIds_.end()) return false;
    std::erase(displayedIds_, id);
    tappedForNextLaunch_ = it->notification;
    Save();
    return true;
}

bool LocalNotifications::Deliverable(const LocalNotification& n, bool appRunning) const {
    if (permission() != PermissionStatus::Allowed) return false;
    const NotificationChannel* channel = FindChannel(n.channelId);
    if (!channel || channel->importance == Importance::None) return false;
    // A paused or unfocused game counts as background, where showInForeground has no say.
    const bool foreground = appRunning && loop_.hasFocus() && !loop_.isPaused();
    return !foreground || n.showInForeground;
}

void LocalNotifications::DeliverDue(bool appRunning) {
    const UtcTime now = clock_.UtcNow();
    // Entries still to come move to the front in their old order and due ones to the back. A fire
    // time equal to now is due.
    auto firstDue = std::stable_partition(scheduled_.begin(), scheduled_.end(), [&](const auto& n) { return n.fireTime > now; });
    // This runs on every poll, so leaving here avoids writing the file when nothing has changed.
    if (firstDue == scheduled_.end()) return;
    std::vector<LocalNotification> due(firstDue, scheduled_.end());
    scheduled_.erase(firstDue, scheduled_.end());
    std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; });
    for (auto& n : due) {
        // A notification that may not be shown is still recorded, with shown set to false, and is
        // not tried again later.
        DeliveredNotification d{n, now, Deliverable(n, appRunning)};
        if (d.shown) displayedIds_.push_back(n.id);
        // Fallen due while the game was closed, it was the timer's to show.
        if (d.shown && appRunning && notifier_) notifier_->Show(n);
        Log::Info("[Notifications] {} '{}' ({})", d.shown ? "delivered" : "delivered unseen", n.title, n.intentData);
        delivered_.push_back(std::move(d));
    }
    // Drops the oldest records: with 53 entries the first 3 go and 50 remain.
    if (delivered_.size() > kDeliveredKept) delivered_.erase(delivered_.begin(), delivered_.end() - kDeliveredKept);
    // An id whose last record was just trimmed must go too, because displayed() and Tap look the
    // notification up in delivered_.
    std::erase_if(displayedIds_, [&](int id) {
        return std::none_of(delivered_.begin(), delivered_.end(), [&](const auto& d) { return d.notification.id == id; });
    });
    Save();
}

void LocalNotifications::Load() {
    std::string error;
    auto text = json::AtomicFile::Read(file_, &error);
    if (!text) return;  // first run
    auto root = json::ParseJson(*text, &error);
    if (!root || !root->is_object()) {
        Log::Warning("[Notifications] {} unreadable, starting empty: {}", file_.string(), error);
        return;
    }
    const Json& j = *root;
    try {
        // A missing or unknown name falls back to index 0, NotDetermined, so the player can be
        // asked again.
        permission_ = static_cast<PermissionStatus>(IndexOf(kPermissionNames, j.value("permission", ""), 0));
        // An unanswered request does not survive the process that asked.
        if (permission_ == PermissionStatus::RequestPending) permission_ = PermissionStatus::NotDetermined;
        nextId_ = std::max(1, j.value("nextId", 1));
        for (const auto& c : j.value("channels", Json::array()))
            channels_.push_back({c.value("id", ""), c.value("name", ""), c.value("description", ""),
                                 static_cast<Importance>(IndexOf(kImportanceNames, c.value("importance", ""), 3))});
        for (const auto& n : j.value("scheduled", Json::array())) {
            // Checked before conversion, because FromMs would turn such a time into 1970 and the
            // notification would be delivered at once.
            const int64_t fireMs = n.value("fireTimeMs", int64_t{0});
            if (!FitsClock(fireMs)) {
                Log::Warning("[Notifications] {}: a notification due at {} ms is out of the clock's range; it is dropped",
                             file_.string(), fireMs);
                continue;
            }
            scheduled_.push_back(NotificationFrom(n));
        }
        for (const auto& d : j.value("delivered", Json::array()))
            delivered_.push_back({NotificationFrom(d.value("notification", Json::object())),
                                  FromMs(d.value("deliveredAtMs", int64_t{0})), d.value("shown", false)});
        displayedIds_ = j.value("displayed", std::vector<int>{});
        timers_ = j.value("timers", std::vector<std::string>{});
        if (j.contains("openedForLaunch") && j["openedForLaunch"].is_object()) launchNotification_ = NotificationFrom(j["openedForLaunch"]);
    } catch (const Json::exception& e) {
        Log::Warning("[Notifications] {} has unexpected content, starting empty: {}", file_.string(), e.what());
        // The exception can come after some lists are already filled, so they are emptied rather
        // than kept in part.
        permission_ = PermissionStatus::NotDetermined;
        channels_.clear();
        scheduled_.clear();
        delivered_.clear();
        displayedIds_.clear();
        timers_.clear();
        launchNotification_.reset();
    }
}

void LocalNotifications::Save() const {
    std::error_code ec;
    // An error here is not reported on its own; if the folder is missing, the write below fails
    // and logs the reason.
    std::filesystem::create_directories(file_.parent_path(), ec);
    Json j{{"version", 1}, {"permission", ToString(permission_)}, {"nextId", nextId_}};
    j["channels"] = Json::array();
    for (const auto& c : channels_)
        j["channels"].push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", ToString(c.importance)}});
    j["scheduled"] = Json::array();
    for (const auto& n : scheduled_) j["scheduled"].push_back(ToJson(n));
    j["delivered"] = Json::array();
    for (const auto& d : delivered_)
        j["delivered"].push_back({{"notification", ToJson(d.notification)}, {"deliveredAtMs", ToMs(d.deliveredAt)}, {"shown", d.shown}});
    j["displayed"] = displayedIds_;
    j["timers"] = timers_;
    // Consumed by the next start; this run's own launch notification is not written back.
    if (tappedForNextLaunch_) j["openedForLaunch"] = ToJson(*tappedForNextLaunch_);
    std::string error;
    if (!json::AtomicFile::Write(file_, json::DumpJson(j, 2), &error)) Log::Warning("[Notifications] cannot write {}: {}", file_.string(), error);
}

} // namespace platform::device
