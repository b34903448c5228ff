#pragma once
// Header-only: its users link the data library for the interface.
#include "data/remote_config/IRemoteConfigService.h"
#include "platform/rx/ReactiveProperty.h"

#include <map>
#include <optional>
#include <string>

namespace testsupport {

// Remote configuration, loaded, whose only values are the switches a test sets;
// everything else answers the caller's default.
class BoolRemoteConfig final : public Orchardy::Scripts::Core::IRemoteConfigService {
public:
    using ELoadingState = Orchardy::Scripts::Core::ELoadingState;
    bool GetBoolValue(const std::string& key, bool d) const override {
        const auto it = bools.find(key);
        return it == bools.end() ? d : it->second;
    }
    int64_t GetLongValue(const std::string&, int64_t d) const override { return d; }
    double GetDoubleValue(const std::string&, double d) const override { return d; }
    std::string GetStringValue(const std::string&, const std::string& d) const override { return d; }
    std::optional<std::string> GetRemoteText(const std::string&) const override { return std::nullopt; }
    const rx::IReadOnlyReactiveProperty<ELoadingState>& loadingState() const override { return state; }
    rx::ReactiveProperty<ELoadingState> state{ELoadingState::Loaded};
    std::map<std::string, bool> bools;
};

} // namespace testsupport
