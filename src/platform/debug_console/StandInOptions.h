#pragma once
#include "platform/debug_console/OptionRegistry.h"
#include "platform/rx/CompositeDisposable.h"

#include <map>
#include <string>
#include <vector>

namespace platform::store {
class LocalStore;
}
namespace platform::ads {
class LocalAdMediation;
}
namespace platform::device {
class LocalReachability;
class LocalNotifications;
class LocalRemotePushes;
class EmlMailIntent;
class XdgUrlOpener;
class ExecAppRelaunch;
}

namespace platform::debug_console {

// The stand-ins the console controls; any may be left null.
struct StandIns {
    store::LocalStore* store = nullptr;
    ads::LocalAdMediation* ads = nullptr;
    device::LocalReachability* reachability = nullptr;
    device::LocalNotifications* notifications = nullptr;
    device::LocalRemotePushes* pushes = nullptr;
    device::EmlMailIntent* mail = nullptr;
    device::XdgUrlOpener* urls = nullptr;
    device::ExecAppRelaunch* relaunch = nullptr;
};

// Puts every stand-in's fault switch into the console (category "Faults"),
// and the answers the local services wait for from the player: purchases
// to approve or decline, deferred purchases to approve ("Store"), the
// consent form and the advert on screen ("Ads"), notifications to open
// ("Device"). Must not outlive the stand-ins or the registry.
class StandInOptions {
public:
    StandInOptions(OptionRegistry& registry, const StandIns& standIns);

private:
    void AddFaults();
    void AddStore();
    void AddAds();
    void AddDevice();
    void AddPrompt(const std::string& transactionId, const std::string& productId);
    void AddDeferred(const std::string& transactionId, const std::string& productId);
    void Keep(OptionRegistry::Handle handle) { handles_.push_back(std::move(handle)); }

    OptionRegistry& registry_;
    StandIns standIns_;
    std::vector<OptionRegistry::Handle> handles_;
    // Options that go away once answered, by transaction id.
    std::map<std::string, std::vector<OptionRegistry::Handle>> answers_;
    rx::CompositeDisposable subscriptions_;
};

} // namespace platform::debug_console
