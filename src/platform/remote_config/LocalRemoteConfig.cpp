#include "platform/remote_config/LocalRemoteConfig.h"

#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/json/AtomicFile.h"
#include "platform/json/JsonText.h"
#include "platform/json/WholeNumber.h"
#include "platform/task/Waits.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <stdexcept>

namespace platform::remote_config {

namespace fs = std::filesystem;

namespace {

// Server values are texts; JSON values in the settings file keep their JSON
// spelling, so a balance object arrives as the JSON text the game parses.
std::string AsText(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    return json::DumpJson(v);
}

int64_t ToMs(UtcTime t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

nlohmann::json ToJson(const std::map<std::string, std::string>& values) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : values) j[k] = v;
    return j;
}

// The string members of one of the cache's objects, moved out of the parsed
// cache (each is a server's whole value, some of them long): the cache is read
// at every start and its document dropped after.
std::map<std::string, std::string> TakeStrings(nlohmann::json& cache, const char* member) {
    std::map<std::string, std::string> out;
    const auto values = cache.find(member);
    if (values == cache.end() || !values->is_object()) return out;
    // The object's keys come in order, so each goes in at the end.
    for (auto it = values->begin(); it != values->end(); ++it)
        if (it->is_string()) out.emplace_hint(out.end(), it.key(), std::move(it->get_ref<std::string&>()));
    return out;
}

// The last millisecond of year 9999: later times do not fit the clock's
// nanosecond ticks and are no fetch time anyway.
constexpr int64_t kLatestFetchTimeMs = 253402300799999;

// Every member is checked before any is taken: a cache of the wrong shape is
// discarded as a whole, as an unreadable one is.
std::optional<std::string> CacheProblem(const nlohmann::json& j) {
    if (!j.is_object()) return "not an object";
    const auto time = j.find("fetchTimeMs");
    if (time == j.end()) return "no fetchTimeMs";
    if (!time->is_number_integer()) return "fetchTimeMs is not a whole number";
    const auto ms = json::WholeNumberIn<int64_t>(*time);
    if (!ms || *ms < 0 || *ms > kLatestFetchTimeMs) return "fetchTimeMs is out of range";
    for (const char* member : {"fetched", "active"})
        if (const auto v = j.find(member); v != j.end() && !v->is_object()) return std::string(member) + " is not an object";
    if (const auto v = j.find("fetchedIsActive"); v != j.end() && !v->is_boolean()) return "fetchedIsActive is not a boolean";
    return std::nullopt;
}

} // namespace

LocalRemoteConfig::LocalRemoteConfig(FrameLoop& loop, const IUtcClock& clock, fs::path shippedFile, fs::path dataDir)
    : loop_(loop),
      clock_(clock),
      shippedFile_(std::move(shippedFile)),
      dataDir_(std::move(dataDir)),
      alive_(std::make_shared<bool>(true)) {
    LoadCache();
}

LocalRemoteConfig::~LocalRemoteConfig() { *alive_ = false; }

task::Task<DependencyStatus> LocalRemoteConfig::CheckDependencies(bool /*fix*/) {
    // Nothing here can be repaired: the only missing dependency is the one
    // the fault switch makes up.
    return RunCheck(ReadServer().dependencyCheckMs + faults_.slowMs, faults_.dependenciesUnavailable);
}

task::Task<DependencyStatus> LocalRemoteConfig::RunCheck(int delayMs, bool unavailable) {
    co_await task::Delay(delayMs, task::CancellationToken::None(), task::DelayType::Unscaled, &loop_);
    co_return unavailable ? DependencyStatus::UnavailableOther : DependencyStatus::Available;
}

void LocalRemoteConfig::SetDefaults(std::map<std::string, std::string> defaults) { defaults_ = std::move(defaults); }

task::Task<void> LocalRemoteConfig::Fetch(std::chrono::seconds cacheExpiration) {
    if (pending_.valid() && !pending_.IsCompleted()) return pending_;
    pending_ = RunFetch(cacheExpiration);
    return pending_;
}

task::Task<void> LocalRemoteConfig::RunFetch(std::chrono::seconds cacheExpiration) {
    const UtcTime now = clock_.UtcNow();
    if (hasFetched_ && cacheExpiration.count() > 0 && now - info_.fetchTime < cacheExpiration) {
        info_.lastFetchStatus = FetchStatus::Success;
        info_.failureReason = FetchFailureReason::None;
        info_.error.clear();
        co_return;
    }
    const FaultSwitch faults = faults_;
    ServerSettings server = ReadServer();
    info_.lastFetchStatus = FetchStatus::Pending;
    auto alive = alive_;
    co_await task::Delay(server.fetchLatencyMs + faults.slowMs, task::CancellationToken::None(), task::DelayType::Unscaled, &loop_);
    if (!*alive) throw std::runtime_error("remote configuration shut down");

    if (faults.offline) Fail(FetchFailureReason::Error, "offline: the configuration server cannot be reached");
    else if (faults.failWithError) Fail(FetchFailureReason::Error, *faults.failWithError);
    else if (!server.problem.empty()) Fail(FetchFailureReason::Invalid, server.problem);
    if (info_.lastFetchStatus == FetchStatus::Failure) throw std::runtime_error(info_.error);

    if (faults.staleCache) {
        info_.lastFetchStatus = FetchStatus::Failure;
        info_.failureReason = FetchFailureReason::Throttled;
        info_.error = "fetch throttled: cached values stand";
        Log::Info("[RemoteConfig] fetch throttled; keeping the cached values");
        co_return;
    }
    fetched_ = std::move(server.values);
    hasFetched_ = true;
    fetchedIsActive_ = false;
    info_ = FetchInfo{FetchStatus::Success, FetchFailureReason::None, {}, clock_.UtcNow()};
    SaveCache();
    Log::Info("[RemoteConfig] fetched {} values", fetched_.size());
}

void LocalRemoteConfig::Fail(FetchFailureReason reason, std::string error) {
    info_.lastFetchStatus = FetchStatus::Failure;
    info_.failureReason = reason;
    info_.error = std::move(error);
    Log::Warning("[RemoteConfig] fetch failed: {}", info_.error);
}

task::Task<bool> LocalRemoteConfig::Activate() {
    if (!hasFetched_ || fetchedIsActive_) co_return false;
    bool changed = active_ != fetched_;
    active_ = fetched_;
    fetchedIsActive_ = true;
    SaveCache();
    co_return changed;
}

ConfigValue LocalRemoteConfig::GetValue(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::Remote};
    if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ValueSource::Default};
    return {};
}

std::vector<std::string> LocalRemoteConfig::Keys() const {
    std::set<std::string> keys;
    for (const auto& [k, _] : active_) keys.insert(k);
    for (const auto& [k, _] : defaults_) keys.insert(k);
    return {keys.begin(), keys.end()};
}

// One file's settings: its latencies when it names them, its values, or its problem.
const LocalRemoteConfig::ServerSettings& LocalRemoteConfig::ReadServerFile(const fs::path& file, const std::string& text) const {
    if (auto it = read_.find(file); it != read_.end() && it->second.text == text) return it->second.settings;
    ++serverParses_;
    ReadFile& read = read_[file];
    read.text = text;
    read.settings = ServerSettings{};
    ServerSettings& s = read.settings;
    // No latency named: the combined settings keep what an earlier file gave.
    s.fetchLatencyMs = -1;
    s.dependencyCheckMs = -1;
    std::string error;
    auto j = json::ParseJson(text, &error);
    if (!j || !j->is_object()) {
        s.problem = "unreadable configuration file " + file.filename().string() + ": " + (error.empty() ? "not an object" : error);
        return s;
    }
    // A latency beyond a minute, or below zero, is no server's: the fetch fails with it.
    const auto latency = [&](const char* name, int& into) {
        auto v = j->find(name);
        if (v == j->end() || !v->is_number()) return;
        const auto ms = json::WholeNumberIn<int>(*v);
        if (ms && *ms >= 0 && *ms <= kLongestLatencyMs) into = *ms;
        else s.problem = std::string(name) + " " + v->dump() + " in " + file.filename().string() + " is out of range";
    };
    latency("fetchLatencyMs", s.fetchLatencyMs);
    latency("dependencyCheckMs", s.dependencyCheckMs);
    if (auto v = j->find("values"); v != j->end() && v->is_object())
        for (const auto& [key, value] : v->items())
            if (!value.is_null()) s.values[key] = AsText(value);
    return s;
}

LocalRemoteConfig::ServerSettings LocalRemoteConfig::ReadServer() const {
    ServerSettings s;
    for (const fs::path& file : {shippedFile_, dataDir_ / kOverrideFile}) {
        std::error_code ec;
        if (!fs::exists(file, ec)) continue;
        std::string error;
        const auto text = json::AtomicFile::Read(file, &error);
        if (!text) {
            s.problem = "unreadable configuration file " + file.filename().string() + ": " + (error.empty() ? "not an object" : error);
            continue;
        }
        const ServerSettings& one = ReadServerFile(file, *text);
        if (one.fetchLatencyMs >= 0) s.fetchLatencyMs = one.fetchLatencyMs;
        if (one.dependencyCheckMs >= 0) s.dependencyCheckMs = one.dependencyCheckMs;
        if (!one.problem.empty()) s.problem = one.problem;
        for (const auto& [key, value] : one.values) s.values[key] = value;
    }
    return s;
}

void LocalRemoteConfig::LoadCache() {
    auto text = json::AtomicFile::Read(dataDir_ / kCacheFile);
    if (!text) return;
    std::string error;
    auto j = json::ParseJson(*text, &error);
    const auto problem = j ? CacheProblem(*j) : std::optional<std::string>(error);
    if (problem) {
        Log::Warning("[RemoteConfig] ignoring an unreadable cache file: {}", *problem);
        return;
    }
    hasFetched_ = true;
    info_.fetchTime = UtcTime(std::chrono::milliseconds(j->value("fetchTimeMs", int64_t{0})));
    fetched_ = TakeStrings(*j, "fetched");
    active_ = TakeStrings(*j, "active");
    fetchedIsActive_ = j->value("fetchedIsActive", false);
}

void LocalRemoteConfig::SaveCache() const {
    nlohmann::json j{{"fetchTimeMs", ToMs(info_.fetchTime)},
                     {"fetched", ToJson(fetched_)},
                     {"active", ToJson(active_)},
                     {"fetchedIsActive", fetchedIsActive_}};
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    std::string error;
    // A lost cache is fetched again (or the shipped defaults serve), so its rename is not synced.
    if (!json::AtomicFile::WriteReplaceable(dataDir_ / kCacheFile, json::DumpJson(j, 2), &error))
        Log::Warning("[RemoteConfig] could not store the cache: {}", error);
}

} // namespace platform::remote_config
