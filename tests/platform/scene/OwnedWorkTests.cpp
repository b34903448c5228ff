/*
 * Ties a component's coroutines and memory to its destruction and checks both. A test component
 * starts coroutines that carry its destroy token, a table of lambdas then destroys it by different
 * routes, and stepping the frame loop lets the effects show. What happened is read from outside
 * the component: from the token, from the state of the tasks, and from a log or flag the component
 * writes through a pointer. The later tests destroy from code running inside a frame and read the
 * component straight afterwards, which relies on its memory lasting until that frame ends.
 */
#include "SceneTestSupport.h"

#include "platform/scene/Object.h"
#include "platform/task/CompletionSource.h"
#include "platform/task/Lifetime.h"
#include "platform/task/Waits.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace scenetest;
using platform::scene::Object;

// Records what its coroutines got to do, and when its memory went.
class Owner : public Component {
public:
    // Both pointers may be null. The destructor checks freed_, but the coroutines follow log_
    // unchecked once their wait is over, so a test that passes a null log must not start WaitLong
    // or Await.
    Owner(std::vector<std::string>* log, bool* freed) : log_(log), freed_(freed) {}
    ~Owner() override {
        if (freed_) *freed_ = true;
    }

    // The unnamed Lifetime is not read in the body. Passing it is what ties the coroutine to the
    // token: the task ends canceled without a check written here.
    task::Task<void> WaitLong(task::Lifetime) {
        co_await task::Delay(60'000);
        log_->push_back("after the wait"); // would run on a destroyed owner
    }
    // The awaited task is taken by value, so the coroutine's own frame keeps it while it is
    // suspended.
    task::Task<void> Await(task::Lifetime, task::Task<void> awaited) {
        co_await awaited;
        log_->push_back("after the task");
    }

    // Read through the raw pointer after destruction; the memory test expects this 7 back.
    int value = 7;

private:
    std::vector<std::string>* log_;
    bool* freed_;
};

// deferred is true where the destruction waits for the end of the frame, so the token is not yet
// canceled when destroy returns.
struct DestroyCase {
    const char* name;
    std::function<void(Node* parent, Owner* owner)> destroy;
    bool deferred;
};

TEST(OwnedWork, AComponentsTokenEndsItsCoroutinesHoweverItIsDestroyed) {
    const DestroyCase cases[] = {
        {"the component at once", [](Node*, Owner* o) { Object::DestroyImmediate(o); }, false},
        {"the component at the end of the frame", [](Node*, Owner* o) { Object::Destroy(o); }, true},
        {"its node at once", [](Node*, Owner* o) { Object::DestroyImmediate(&o->node()); }, false},
        {"an ancestor at the end of the frame", [](Node* parent, Owner*) { Object::Destroy(parent); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture f;
        Node* parent = f.scene.CreateNode("parent");
        std::vector<std::string> log;
        auto* owner = parent->CreateChild("child")->AddComponent<Owner>(&log, nullptr);
        // Copied out before the destruction, because the owner can no longer be asked once its
        // memory has gone.
        const auto token = owner->destroyCancellationToken();
        task::CompletionSource<void> source;
        auto waiting = owner->WaitLong(token);
        auto awaiting = owner->Await(token, source.task());
        f.Frame();
        c.destroy(parent, owner);
        // DestroyImmediate cancels before it returns, so deferred == false expects true here. The
        // Destroy cases expect false now and true after the next frame.
        EXPECT_EQ(token.IsCancellationRequested(), !c.deferred);
        f.Frame();
        EXPECT_TRUE(token.IsCancellationRequested());
        EXPECT_TRUE(waiting.IsCanceled());
        EXPECT_TRUE(awaiting.IsCanceled());
        // Completing the source would resume Await if it were still waiting. The five frames give
        // a stray resumption time to write to the log.
        source.TrySetResult();
        f.Frame(5);
        EXPECT_TRUE(log.empty());
    }
}

// Where an object is destroyed at once from code that is no hook, and
// whether the caller may still read it until the frame ends.
struct FreeCase {
    const char* name;
    std::function<void(SceneFixture&, Owner*, std::function<void()> after)> destroyFrom;
};

// Waits a frame first, so that the destruction comes from a resumed task. It takes no Lifetime, so
// the end of the owner does not cancel it and after() still runs.
task::Task<void> DestroyAfterAFrame(Owner* owner, std::function<void()> after) {
    co_await task::NextFrame();
    Object::DestroyImmediate(&owner->node());
    after();
}

// Code that still holds the pointer within the frame asks for the token only
// after the object was destroyed: it gets one that is already canceled.
TEST(OwnedWork, ADestroyedObjectHandsOutACanceledToken) {
    SceneFixture f;
    Node* node = f.scene.CreateNode("n");
    auto* owner = node->AddComponent<Owner>(nullptr, nullptr);
    Node* other = f.scene.CreateNode("other");
    bool asked = false;
    task::Task<void> run = DestroyAfterAFrame(owner, [&] {
        EXPECT_TRUE(owner->destroyCancellationToken().IsCancellationRequested());
        asked = true;
    });
    f.Frame(2);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(run.IsCompletedSuccessfully());
    // A token that could not be canceled at all would also answer false below, so this is checked
    // first.
    EXPECT_TRUE(other->destroyCancellationToken().CanBeCanceled());
    EXPECT_FALSE(other->destroyCancellationToken().IsCancellationRequested());
}

TEST(OwnedWork, WhateverDestroysDuringAFrameTheMemoryGoesAtItsEnd) {
    std::vector<platform::FrameLoop::Handle> handles;
    std::vector<task::Task<void>> tasks;
    bool fired = false; // the loop runs a copy of its callback each frame
    const FreeCase cases[] = {
        {"a resumed task",
         [&](SceneFixture&, Owner* o, std::function<void()> after) { tasks.push_back(DestroyAfterAFrame(o, after)); }},
        {"a frame callback in the update phase",
         [&](SceneFixture& f, Owner* o, std::function<void()> after) {
             handles.push_back(f.loop.Add(platform::FramePhase::Update, [o, after, &fired] {
                 // The first call finds false and goes on. A later frame finds true and returns
                 // before it touches the owner, which is freed by then.
                 if (std::exchange(fired, true)) return;
                 Object::DestroyImmediate(&o->node());
                 after();
             }, 500));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture f;
        bool freed = false;
        auto* owner = f.scene.CreateNode("n")->AddComponent<Owner>(nullptr, &freed);
        // This and readRightAfter start at values the checks reject, so the test also fails if the
        // callback did not run.
        bool freedRightAfter = true;
        int readRightAfter = 0;
        c.destroyFrom(f, owner, [&] {
            freedRightAfter = freed;
            readRightAfter = owner->value;
        });
        f.Frame(2);
        EXPECT_FALSE(freedRightAfter);
        EXPECT_EQ(readRightAfter, 7);
        EXPECT_TRUE(freed);
        // The lists outlive the loop body, so they are emptied while this case's fixture still
        // exists and nothing is carried into the next case.
        handles.clear();
        tasks.clear();
    }
}

} // namespace
