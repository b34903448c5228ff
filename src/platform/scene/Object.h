#pragma once
#include "platform/task/CancellationToken.h"

#include <memory>

namespace task {
class CancellationTokenSource;
}

namespace platform::scene {

class ComponentRunner;

// What nodes and components share: a destruction state that survives the
// object itself, so a Ref held by a tween or a pending callback can tell
// that its target is gone instead of touching freed memory.
class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Destroys at the end of the current frame; until then the object keeps
    // existing but gets no more Start, Update or LateUpdate. Null-safe.
    static void Destroy(Object* object);
    // Runs OnDisable and OnDestroy now and removes the object from its tree.
    // Its memory is released once the outermost hook running returns.
    static void DestroyImmediate(Object* object);

    // Destroy was called and the end of the frame has not come yet.
    bool destroyPending() const { return destroyPending_; }
    // OnDestroy ran (or is running); the object is out of its tree.
    bool destroyed() const { return destroyed_; }

    // The shared flag a Ref watches; created on first use.
    std::shared_ptr<const bool> aliveFlag() const;

    // Canceled when the object is destroyed (as its OnDestroy begins; for a
    // deferred Destroy at the end of the frame). A coroutine that takes it as
    // its task::Lifetime ends at its next wait instead of running on, and
    // waits given it end at once. Already canceled on a destroyed object.
    task::CancellationToken destroyCancellationToken() const;

protected:
    Object();
    virtual void DestroyDeferred() = 0;
    virtual void DestroyNow() = 0;
    void MarkDestroyed();

    bool destroyPending_ = false;
    bool destroyed_ = false;

private:
    void CancelOwnedWork();

    mutable std::shared_ptr<bool> alive_;
    mutable std::unique_ptr<task::CancellationTokenSource> destroySource_;
};

} // namespace platform::scene
