/*
 * Plays a remote configuration server in memory, so tests decide the outcome of each fetch,
 * activation and dependency check. Values move in two steps: a successful Fetch copies server into
 * fetched, and Activate copies fetched into active, which GetValue searches before the defaults. A
 * dependency check stays open until AnswerCheck or FailCheck completes it, so a test can look at
 * the state in between.
 */
#pragma once
#include "platform/remote_config/IRemoteConfig.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/CompletionSource.h"

#include <chrono>
#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace remotetest {

// A configuration server the test scripts answer by answer: each fetch takes
// the next outcome (Success once the script runs out), activation copies the
// fetched set, and values carry their source as a real client reports it.
class FakeRemoteClient final : public platform::remote_config::IRemoteConfig {
public:
    enum class Outcome { Success, Failure, Throttled, Throws };

    task::Task<platform::remote_config::DependencyStatus> CheckDependencies(bool) override {
        ++checks;
        // Each check gets a fresh completion source, so a second start can be answered after the
        // first one was. AnswerCheck and FailCheck reach the newest check alone.
        pendingCheck = {};
        return pendingCheck.task();
    }
    void SetDefaults(std::map<std::string, std::string> values) override { defaults = std::move(values); }
    task::Task<void> Fetch(std::chrono::seconds cacheExpiration) override {
        expirations.push_back(cacheExpiration);
        Outcome outcome = Outcome::Success;
        if (!script.empty()) {
            outcome = script.front();
            script.pop_front();
        }
        // Cleared before the outcome is applied, so a failure reason from an earlier fetch does
        // not survive into this one; a fetch that throws leaves it cleared.
        info = {};
        switch (outcome) {
        case Outcome::Throws:
            return task::FromException(std::make_exception_ptr(std::runtime_error("connection reset")));
        case Outcome::Failure:
            // A failed or throttled fetch still completes its task normally, so the caller learns
            // of it from fetchInfo alone.
            info.lastFetchStatus = platform::remote_config::FetchStatus::Failure;
            info.failureReason = platform::remote_config::FetchFailureReason::Error;
            break;
        case Outcome::Throttled:
            info.lastFetchStatus = platform::remote_config::FetchStatus::Failure;
            info.failureReason = platform::remote_config::FetchFailureReason::Throttled;
            break;
        case Outcome::Success:
            info.lastFetchStatus = platform::remote_config::FetchStatus::Success;
            fetched = server;
            break;
        }
        return task::CompletedTask();
    }
    task::Task<bool> Activate() override {
        ++activations;
        // The call is counted before this point even when it faults, and active keeps its former
        // content.
        if (activateThrows) return task::FromException<bool>(std::make_exception_ptr(std::runtime_error("cache locked")));
        active = fetched;
        return task::FromResult(true);
    }
    platform::remote_config::ConfigValue GetValue(const std::string& key) const override {
        using platform::remote_config::ValueSource;
        // The search is by key, so an empty text in active still counts as Remote and hides a
        // default of the same name.
        if (auto it = active.find(key); it != active.end()) return {it->second, ValueSource::Remote};
        if (auto it = defaults.find(key); it != defaults.end()) return {it->second, ValueSource::Default};
        return {"", ValueSource::Static};
    }
    std::vector<std::string> Keys() const override { return {}; }
    const platform::remote_config::FetchInfo& fetchInfo() const override { return info; }
    platform::remote_config::FaultSwitch& faults() override { return faultSwitch; }

    // Answers the dependency check in flight.
    void AnswerCheck(platform::remote_config::DependencyStatus status) { pendingCheck.TrySetResult(status); }
    void FailCheck(const char* error) {
        pendingCheck.TrySetException(std::make_exception_ptr(std::runtime_error(error)));
    }

    std::map<std::string, std::string> server;
    std::map<std::string, std::string> fetched;
    std::map<std::string, std::string> active;
    std::map<std::string, std::string> defaults;
    std::deque<Outcome> script;
    std::vector<std::chrono::seconds> expirations;
    bool activateThrows = false;
    int checks = 0;
    int activations = 0;
    task::CompletionSource<platform::remote_config::DependencyStatus> pendingCheck;
    platform::remote_config::FetchInfo info;
    platform::remote_config::FaultSwitch faultSwitch;
};

} // namespace remotetest
