#pragma once
#include "flow/events/GameEventsOrchestrator.h"

#include "platform/core/FrameLoop.h"
#include "platform/task/CompletionSource.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// A queue on a stepped loop, with activators the test ends by name.
struct QueueWorld {
    using Orchestrator = Orchardy::Scripts::Flow::Events::GameEventsOrchestrator;
    using Activator = Orchardy::Scripts::Flow::Events::GameEventActivator;

    platform::FrameLoop loop;
    std::shared_ptr<Orchestrator> queue = std::make_shared<Orchestrator>(&loop);
    std::vector<std::string> started;
    std::map<std::string, task::CompletionSource<void>> pending;

    QueueWorld() {
        queue->Initialize();
        queue->Enable();
    }
    ~QueueWorld() { queue->Dispose(); }

    // Starts `name` and waits until Finish(name).
    Activator Waits(const std::string& name) {
        return [this, name] {
            started.push_back(name);
            return pending[name].task();
        };
    }
    // Starts and ends at once.
    Activator Instant(const std::string& name) {
        return [this, name] {
            started.push_back(name);
            return task::CompletedTask();
        };
    }
    void Finish(const std::string& name) { pending[name].TrySetResult(); }
    void Frame(int n = 1) { loop.Step(n); }
};
