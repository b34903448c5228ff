/*
 * Stands in for the services around the shop. Configuration lookups read public maps and fall back
 * to the caller's default, loading states sit in reactive properties that a test can change, and
 * window calls act on a map and a journal without a real window. The fakes share no state with
 * each other; a test fills them before or between calls and reads them afterwards.
 */
#pragma once
// Remote configuration as the shop's tests set it (texts, switches and numbers
// by key), a loading service, both loaded from the start unless a test says
// otherwise, and a window service that opens and closes at once.
#include "data/remote_config/IRemoteConfigService.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/ReactiveDictionary.h"
#include "platform/rx/Subject.h"
#include "platform/task/CompletedTasks.h"
#include "shop/OutOfGemsWindowData.h"
#include "shop/ShopWindowData.h"
#include "ui/common_windows/ConfirmationWindowData.h"
#include "ui/common_windows/LoaderCoverWindowData.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include <map>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace shoptest {

class RemoteConfigFake final : public Orchardy::Scripts::Core::IRemoteConfigService {
public:
    using ELoadingState = Orchardy::Scripts::Core::ELoadingState;

    const rx::IReadOnlyReactiveProperty<ELoadingState>& loadingState() const override { return state; }
    bool GetBoolValue(const std::string& key, bool d) const override {
        auto it = switches.find(key);
        return it == switches.end() ? d : it->second;
    }
    int64_t GetLongValue(const std::string& key, int64_t d) const override {
        auto it = numbers.find(key);
        return it == numbers.end() ? d : it->second;
    }
    // Ignores the key and returns the default; numbers holds integers, which GetLongValue reads.
    double GetDoubleValue(const std::string&, double d) const override { return d; }
    std::string GetStringValue(const std::string& key, const std::string& d) const override {
        auto it = texts.find(key);
        return it == texts.end() ? d : it->second;
    }
    // Unlike GetStringValue, this tells an absent key from a stored text, even when the text
    // equals the caller's default.
    std::optional<std::string> GetRemoteText(const std::string& key) const override {
        auto it = texts.find(key);
        return it == texts.end() ? std::nullopt : std::optional<std::string>(it->second);
    }

    std::map<std::string, std::string> texts;
    std::map<std::string, bool> switches;
    std::map<std::string, int64_t> numbers;
    rx::ReactiveProperty<ELoadingState> state{ELoadingState::Loaded};
};

// A service the shop waits for, its state set by the test.
class LoadingFake final : public Orchardy::Scripts::Core::ILoading {
public:
    using ELoadingState = Orchardy::Scripts::Core::ELoadingState;
    const rx::IReadOnlyReactiveProperty<ELoadingState>& loadingState() const override { return state; }
    rx::ReactiveProperty<ELoadingState> state{ELoadingState::Loaded};
};

namespace Core = Orchardy::Scripts::Core;
namespace Shop = Orchardy::Scripts::Shop;

// Opens and closes at once, keeping the open ones in the map and a journal.
class RecordingWindows final : public Core::IWindowService {
public:
    using Core::IWindowService::OpenFor;
    rx::Observable<std::type_index> onWindowOpenRx() const override { return opened.AsObservable(); }
    // No subject stands behind this one; a test follows closes through windows or the journal.
    rx::Observable<std::type_index> onWindowCloseRx() const override { return {}; }
    const rx::ReactiveDictionary<std::type_index, Core::EWindowState>& openWindowsRx() const override { return windows; }
    // The map is updated before the event goes out, so a subscriber that asks IsOpen already finds
    // the window. The returned task is complete, so awaiting code goes on at once. The using line
    // above keeps the base class's other OpenFor overloads visible, which this override would
    // otherwise hide.
    task::Task<void> OpenFor(std::type_index type, std::shared_ptr<Core::WindowData> data, std::string source) override {
        journal.push_back("open " + Name(type) + " " + source);
        // The data is copied, so a test can still read the confirmation after its owner let it go;
        // null data or another type is passed over.
        if (auto* confirmation = dynamic_cast<Core::ConfirmationWindowData*>(data.get())) confirmations.push_back(*confirmation);
        windows.Add(type, Core::EWindowState::Opened);
        opened.OnNext(type);
        return task::CompletedTask();
    }
    // The journal gets its entry even if the window was not open.
    bool CloseFor(std::type_index type, std::string source) override {
        journal.push_back("close " + Name(type) + " " + source);
        return windows.Remove(type);
    }
    // Reports the window as closed at once, even while it is still in windows.
    task::Task<void> WaitUntilWindowClose(std::type_index, task::CancellationToken) override {
        return task::CompletedTask();
    }
    // Empties the map without a journal entry, unlike CloseFor.
    void ClearCanvases() override { windows.Clear(); }
    platform::scene::Node* windowCanvas() override { return nullptr; }
    void CloseAll(std::string) override { windows.Clear(); }

    bool IsOpen(std::type_index type) const { return windows.Contains(type); }
    // Gives the short names used in the journal; a window type not listed becomes other.
    static std::string Name(std::type_index type) {
        if (type == Core::WindowKey<Core::LoaderCoverWindowData>()) return "cover";
        if (type == Core::WindowKey<Core::ConfirmationWindowData>()) return "confirmation";
        if (type == Core::WindowKey<Shop::OutOfGemsWindowData>()) return "out-of-gems";
        if (type == Core::WindowKey<Shop::ShopWindowData>()) return "shop";
        return "other";
    }

    rx::ReactiveDictionary<std::type_index, Core::EWindowState> windows;
    std::vector<std::string> journal;
    std::vector<Core::ConfirmationWindowData> confirmations;
    rx::Subject<std::type_index> opened;
};

} // namespace shoptest
