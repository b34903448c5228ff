#pragma once
#include "platform/scene/Ref.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace platform::scene {

class Component;
class Node;

// Runs the component lifecycle for every scene of one scene manager: the
// flat lists of components to update and late-update (no tree walk per
// frame; a component whose hook is the base's no-op leaves that list after
// its first call, so a frame pays only for hooks that do something), the queue of
// pending Starts, deferred destruction, and the graveyard that keeps
// destroyed objects' memory alive until no hook is running any more.
class ComponentRunner {
public:
    ComponentRunner() = default;
    ~ComponentRunner();
    ComponentRunner(const ComponentRunner&) = delete;
    ComponentRunner& operator=(const ComponentRunner&) = delete;

    // Held around anything that may call hooks; freeing destroyed objects
    // waits for the outermost scope to end, so no caller up the stack is
    // left holding a pointer into freed memory.
    class Scope {
    public:
        explicit Scope(ComponentRunner& runner);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ComponentRunner& runner_;
    };

    // From the start of a frame to RunEndOfFrame nothing destroyed is freed,
    // whoever destroys it: a hook, a resumed task, a tween callback. Code up
    // the stack of any of them may still hold the object.
    void HoldUntilEndOfFrame();
    void RunUpdate();
    void RunLateUpdate();
    // Carries out Destroy calls made this frame, including ones made by the
    // hooks it runs, then frees everything destroyed during the frame.
    void RunEndOfFrame();

    // Brings the component's hook state in line with its node and flags:
    // Awake, OnEnable or OnDisable as needed.
    void Sync(Component& component);
    void RunOnDestroy(Component& component);
    void QueueDestroy(Object& object);
    void Bury(std::unique_ptr<Node> node);
    void Bury(std::unique_ptr<Component> component);

    // Scratch list for transform-change notifications; see Node.
    std::vector<Node*>& transformListenerScratch() { return transformScratch_; }

    size_t tickingCount() const { return tickingCount_; }
    // Components whose Update / LateUpdate the frame still calls.
    size_t updatingCount() const { return updating_.size() - updateHoles_; }
    size_t lateUpdatingCount() const { return lateUpdating_.size() - lateUpdateHoles_; }

private:
    void AddTicking(Component& component);
    void RemoveTicking(Component& component);
    void QueueStart(Component& component);
    void UnqueueStart(Component& component);
    void RunPendingStarts();
    void Compact();
    void Flush();

    int depth_ = 0;
    bool frameHeld_ = false;
    bool iterating_ = false;
    size_t tickingCount_ = 0;
    std::vector<Component*> updating_;
    size_t updateHoles_ = 0;
    std::vector<Component*> lateUpdating_;
    size_t lateUpdateHoles_ = 0;
    std::vector<Component*> startQueue_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<std::unique_ptr<Node>> buriedNodes_;
    std::vector<std::unique_ptr<Component>> buriedComponents_;
    std::vector<Node*> transformScratch_;
};

} // namespace platform::scene
