#pragma once
#include "platform/task/CancellationToken.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/Task.h"

#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

namespace task {

// A task completed by hand, for bridging callbacks into awaitable code. Copies
// share one task; only the first Try* call decides its outcome. When the last
// copy goes away without deciding, the task ends canceled, so nothing awaits
// a source that can no longer answer.
template <typename T = void>
class CompletionSource {
public:
    CompletionSource() : producer_(std::make_shared<Producer>()) {}

    Task<T> task() const { return Task<T>(producer_->state); }

    bool TrySetResult()
        requires std::is_void_v<T>
    {
        if (!Pending()) return false;
        producer_->state->SetSucceeded();
        producer_->state->CompleteNow();
        return true;
    }

    template <typename U>
        requires(!std::is_void_v<T> && std::is_constructible_v<T, U &&>)
    bool TrySetResult(U&& value) {
        if (!Pending()) return false;
        producer_->state->value.emplace(std::forward<U>(value));
        producer_->state->SetSucceeded();
        producer_->state->CompleteNow();
        return true;
    }

    // An OperationCanceledException makes the task Canceled.
    bool TrySetException(std::exception_ptr error) {
        if (!Pending() || !error) return false;
        producer_->state->SetFailed(std::move(error));
        producer_->state->CompleteNow();
        return true;
    }

    bool TrySetCanceled(const CancellationToken& token = CancellationToken::None()) {
        return TrySetException(detail::MakeCanceled(token));
    }

private:
    struct Producer {
        Producer() : state(new detail::HeapTaskState<T>()) { state->AddRef(); }
        Producer(const Producer&) = delete;
        Producer& operator=(const Producer&) = delete;
        ~Producer() {
            if (!state->done()) {
                state->SetFailed(detail::MakeCanceled(CancellationToken::None()));
                state->CompleteNow();
            }
            state->Release();
        }
        detail::HeapTaskState<T>* state;
    };

    bool Pending() const { return !producer_->state->done(); }

    std::shared_ptr<Producer> producer_;
};

} // namespace task
