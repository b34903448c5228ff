#pragma once
#include "platform/core/FrameLoop.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace scenetest {

using platform::scene::Component;
using platform::scene::Node;
using platform::scene::Scene;
using platform::scene::SceneManager;

// Writes "<label>.<Hook>" into a shared journal for every hook, and runs an
// optional action from inside a hook, which is how the tests change the tree
// while hooks run.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>* journal, std::string label) : journal_(journal), label_(std::move(label)) {}

    std::map<std::string, std::function<void(Recorder&)>> actions;
    int updates = 0;
    int lateUpdates = 0;

    void Awake() override { Hook("Awake"); }
    void OnEnable() override { Hook("OnEnable"); }
    void Start() override { Hook("Start"); }
    void Update() override {
        ++updates;
        Hook("Update");
    }
    void LateUpdate() override {
        ++lateUpdates;
        Hook("LateUpdate");
    }
    void OnDisable() override { Hook("OnDisable"); }
    void OnDestroy() override { Hook("OnDestroy"); }

private:
    void Hook(const std::string& hook) {
        if (journal_) journal_->push_back(label_ + "." + hook);
        auto it = actions.find(hook);
        if (it == actions.end()) return;
        auto action = std::move(it->second);
        actions.erase(it); // once: a hook that re-triggers itself must not loop
        action(*this);
    }

    std::vector<std::string>* journal_;
    std::string label_;
};

struct SceneFixture {
    // Before the manager: the hooks of its last nodes still write here.
    std::vector<std::string> journal;
    platform::FrameLoop loop;
    SceneManager manager{loop};
    Scene& scene = manager.CreateScene("Test");

    Recorder* Record(Node* node, std::string label) { return node->AddComponent<Recorder>(&journal, std::move(label)); }
    void Frame(int frames = 1) { loop.Step(frames); }
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

} // namespace scenetest
