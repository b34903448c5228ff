/*
 * Replaces the input, UI switch and window services, so a test can read what was sent and set
 * window states itself. The two switches append to one journal owned by the test, which keeps the
 * order of calls across both.
 */
#pragma once
#include "core/input/IInteraction.h"
#include "core/reporting/IGlobalEventSystem.h"
#include "ui/windows/IWindowService.h"

#include "platform/task/CompletedTasks.h"

#include <string>
#include <vector>

namespace inputtest {

using namespace Orchardy::Scripts::Core;

// Writes each switch as "<who> on|off <source>" into a shared journal.
class FakeInteraction final : public Input::IInteraction {
public:
    FakeInteraction(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}
    void SetActive(bool isActive, std::string_view source) override {
        journal_.push_back(name_ + (isActive ? " on " : " off ") + std::string(source));
    }

private:
    std::string name_;
    // Only a reference, so the journal must outlive the fake.
    std::vector<std::string>& journal_;
};

class FakeEventSystem final : public IGlobalEventSystem {
public:
    explicit FakeEventSystem(std::vector<std::string>& journal) : journal_(journal) {}
    void SetActive(bool isOn, std::string_view source) override {
        journal_.push_back(std::string("ui") + (isOn ? " on " : " off ") + std::string(source));
    }

private:
    std::vector<std::string>& journal_;
};

// Only the window map: the tests set window states by hand.
class FakeWindowService final : public IWindowService {
public:
    // Public, so a test changes a state here and whoever watches the dictionary is told by the
    // dictionary itself.
    rx::ReactiveDictionary<std::type_index, EWindowState> windows;

    rx::Observable<std::type_index> onWindowOpenRx() const override { return {}; }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return {}; }
    const rx::ReactiveDictionary<std::type_index, EWindowState>& openWindowsRx() const override { return windows; }
    // Done at once and without an entry in the map: a window has a state only when the test sets
    // one.
    task::Task<void> OpenFor(std::type_index, std::shared_ptr<WindowData>, std::string) override {
        return task::CompletedTask();
    }
    bool CloseFor(std::type_index, std::string) override { return false; }
    task::Task<void> WaitUntilWindowClose(std::type_index, task::CancellationToken) override {
        return task::CompletedTask();
    }
    // Changes the map, unlike the open and close calls, so a watcher sees the windows disappear.
    void ClearCanvases() override { windows.Clear(); }
    platform::scene::Node* windowCanvas() override { return nullptr; }
    void CloseAll(std::string) override {}
};

} // namespace inputtest
