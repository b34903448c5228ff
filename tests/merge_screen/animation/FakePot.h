/*
 * Stands in for a pot and its animation controller at once, appending a short text to calls for
 * each change or effect requested. Tests read that log for order and allowed for the current
 * state.
 */
#pragma once
#include "merge_screen/tools/IPotView.h"

#include "platform/scene/Node.h"
#include "platform/task/CompletedTasks.h"

#include <string>
#include <vector>

namespace animtest {

// A pot that records what the brew skipper asks of it.
class FakePot final : public Orchardy::Scripts::MergeScreen::Tools::IPotView,
                      public Orchardy::Scripts::MergeScreen::Tools::IPotAnimationController {
public:
    explicit FakePot(platform::scene::Node& node) : _node(node) {}
    platform::scene::Node& transform() override { return _node; }
    platform::scene::Node* ingredientsAnchor() override { return &_node; }
    bool isAllowedToShowActions() const override { return allowed; }
    void isAllowedToShowActions(bool value) override {
        allowed = value;
        calls.push_back(value ? "actions on" : "actions off");
    }
    // Returning itself puts calls made through either interface into one log, so their relative
    // order is kept.
    IPotAnimationController* potAnimationController() override { return this; }
    task::Task<void> PlayFireVfx() override {
        calls.push_back("fire");
        // Already finished, so a caller awaiting it goes straight on and no fire time enters the
        // sequence.
        return task::CompletedTask();
    }
    task::Task<void> PlaySplashVfx() override {
        calls.push_back("splash");
        return task::CompletedTask();
    }
    void StopSplashVfx() override { calls.push_back("stop splash"); }
    void StopFireVfx() override { calls.push_back("stop fire"); }

    bool allowed = true;
    std::vector<std::string> calls;

private:
    // Not owned: the node must outlive the pot.
    platform::scene::Node& _node;
};

} // namespace animtest
