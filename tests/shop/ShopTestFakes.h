#pragma once
// Remote configuration as the shop's tests set it (texts and switches by key)
// and a loading service; both loaded from the start unless a test says otherwise.
#include "data/remote_config/IRemoteConfigService.h"
#include "platform/rx/ReactiveProperty.h"

#include <map>
#include <optional>
#include <string>

namespace shoptest {

class RemoteConfigFake final : public Orchardy::Scripts::Core::IRemoteConfigService {
public:
    using ELoadingState = Orchardy::Scripts::Core::ELoadingState;

    const rx::IReadOnlyReactiveProperty<ELoadingState>& loadingState() const override { return state; }
    bool GetBoolValue(const std::string& key, bool d) const override {
        auto it = switches.find(key);
        return it == switches.end() ? d : it->second;
    }
    int64_t GetLongValue(const std::string&, int64_t d) const override { return d; }
    double GetDoubleValue(const std::string&, double d) const override { return d; }
    std::string GetStringValue(const std::string& key, const std::string& d) const override {
        auto it = texts.find(key);
        return it == texts.end() ? d : it->second;
    }
    std::optional<std::string> GetRemoteText(const std::string& key) const override {
        auto it = texts.find(key);
        return it == texts.end() ? std::nullopt : std::optional<std::string>(it->second);
    }

    std::map<std::string, std::string> texts;
    std::map<std::string, bool> switches;
    rx::ReactiveProperty<ELoadingState> state{ELoadingState::Loaded};
};

// A service the shop waits for, its state set by the test.
class LoadingFake final : public Orchardy::Scripts::Core::ILoading {
public:
    using ELoadingState = Orchardy::Scripts::Core::ELoadingState;
    const rx::IReadOnlyReactiveProperty<ELoadingState>& loadingState() const override { return state; }
    rx::ReactiveProperty<ELoadingState> state{ELoadingState::Loaded};
};

} // namespace shoptest
