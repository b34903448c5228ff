#pragma once
#include "platform/content/DownloadStatus.h"
#include "platform/task/CompletionSource.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::content {

enum class OperationStatus { None, Succeeded, Failed };

// What one content operation (a load, a size query, a download) shares
// between the content system and every copy of its handle.
template <typename T>
struct OperationState {
    OperationStatus status = OperationStatus::None;
    std::optional<T> result;
    std::string error;
    std::string debugName;
    DownloadStatus progress;
    bool released = false;
    task::CompletionSource<void> done;
    // Set by the content system: gives the operation's reference back.
    std::function<void(OperationState&)> onRelease;
    // Set by the content system for operations that can finish at once
    // when asked to (work that is on the device and only waits for its turn).
    std::function<void()> completeNow;

    void Succeed(T value) {
        if (status != OperationStatus::None) return;
        result = std::move(value);
        status = OperationStatus::Succeeded;
        done.TrySetResult();
    }
    void Fail(std::string why) {
        if (status != OperationStatus::None) return;
        error = std::move(why);
        status = OperationStatus::Failed;
        done.TrySetResult();
    }
};

// The caller's grip on a content operation. Copies share the operation and
// its one reference: whichever copy releases first gives it back, and every
// later release is reported as an error and changes nothing.
template <typename T>
class OperationHandle {
public:
    OperationHandle() = default;
    explicit OperationHandle(std::shared_ptr<OperationState<T>> state) : state_(std::move(state)) {}

    // The operation exists and its reference has not been given back.
    bool IsValid() const { return state_ && !state_->released; }
    bool IsDone() const { return state_ && state_->status != OperationStatus::None; }
    OperationStatus Status() const { return state_ ? state_->status : OperationStatus::None; }
    bool Succeeded() const { return Status() == OperationStatus::Succeeded; }
    // Null until the operation succeeded.
    const T* Result() const { return state_ && state_->result ? &*state_->result : nullptr; }
    // Why it failed; empty otherwise.
    const std::string& Error() const { return state_ ? state_->error : Empty(); }
    const std::string& DebugName() const { return state_ ? state_->debugName : Empty(); }
    DownloadStatus Progress() const { return state_ ? state_->progress : DownloadStatus{}; }
    // Completes (never faults) when the operation ends; read Status after.
    task::Task<void> Task() const { return state_ ? state_->done.task() : task::CompletedTask(); }

    // Finishes an operation whose content is already on the device at once,
    // instead of at its turn on the frame loop. An operation that still
    // needs the network cannot be finished this way. Returns IsDone().
    bool WaitForCompletion() const {
        if (state_ && !IsDone() && state_->completeNow) state_->completeNow();
        return IsDone();
    }

    // Gives the reference back. False (and an error in the log) for an
    // empty handle or one released before.
    bool Release();

    const std::shared_ptr<OperationState<T>>& state() const { return state_; }

private:
    static const std::string& Empty() {
        static const std::string empty;
        return empty;
    }
    std::shared_ptr<OperationState<T>> state_;
};

// Logs the misuse; kept out of line so this header does not pull in the log.
void ReportBadRelease(const std::string& debugName, bool empty);

template <typename T>
bool OperationHandle<T>::Release() {
    if (!state_ || state_->released) {
        ReportBadRelease(state_ ? state_->debugName : std::string(), !state_);
        return false;
    }
    state_->released = true;
    if (state_->onRelease) state_->onRelease(*state_);
    return true;
}

struct ContentAsset;
using LoadHandle = OperationHandle<std::shared_ptr<const ContentAsset>>;
// Result: bytes still to download.
using SizeHandle = OperationHandle<int64_t>;
// Result: bytes downloaded.
using DownloadHandle = OperationHandle<int64_t>;

} // namespace platform::content
