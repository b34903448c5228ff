/*
 * A window service for tests that displays nothing and records what was asked of it. Opening notes
 * the request and lists the window type as open; closing removes it and completes the pending
 * waits, so a test decides when awaiting code continues.
 */
#pragma once
#include "events/mini_merge/traveler/MiniMergeTravelerEventWindowData.h"
#include "ui/windows/IWindowService.h"

#include "platform/rx/ReactiveDictionary.h"
#include "platform/rx/Subject.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/CompletionSource.h"

#include <string>
#include <vector>

namespace travelertest {

namespace MM = Orchardy::Scripts::SpecialEvents::MiniMerge;
namespace Core = Orchardy::Scripts::Core;

// The windows the card asks for, each listed open until the test closes it.
class CardWindows final : public Core::IWindowService {
public:
    rx::Observable<std::type_index> onWindowOpenRx() const override { return _opened.AsObservable(); }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return _closed.AsObservable(); }
    const rx::ReactiveDictionary<std::type_index, Core::EWindowState>& openWindowsRx() const override { return _states; }
    task::Task<void> OpenFor(std::type_index type, std::shared_ptr<Core::WindowData> data, std::string source) override {
        // Other window data adds a source but no kind, so the two lists can differ in length.
        if (auto* card = dynamic_cast<MM::MiniMergeTravelerEventWindowData*>(data.get())) kinds.push_back(card->kind);
        sources.push_back(source);
        _states.Add(type, Core::EWindowState::Opened);
        return task::CompletedTask();
    }
    bool CloseFor(std::type_index type, std::string) override {
        // Closing a type that is not open leaves the waits pending.
        if (!_states.Remove(type)) return false;
        // Waits do not remember their type, so closing one window releases those of every other.
        for (auto& waiter : _waiters) waiter.TrySetResult();
        _waiters.clear();
        return true;
    }
    task::Task<void> WaitUntilWindowClose(std::type_index, task::CancellationToken) override {
        _waiters.emplace_back();
        return _waiters.back().task();
    }
    void ClearCanvases() override {}
    platform::scene::Node* windowCanvas() override { return nullptr; }
    void CloseAll(std::string) override {}

    std::vector<MM::MiniMergeTravelerEventWindowKind> kinds;
    std::vector<std::string> sources;

private:
    // Nothing here emits on these subjects; openings show through openWindowsRx.
    rx::Subject<std::type_index> _opened, _closed;
    rx::ReactiveDictionary<std::type_index, Core::EWindowState> _states;
    std::vector<task::CompletionSource<void>> _waiters;
};

} // namespace travelertest
