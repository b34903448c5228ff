#pragma once
#include "platform/content/ContentAsset.h"
#include "platform/content/OperationHandle.h"
#include "platform/rx/IDisposable.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/Task.h"

#include <memory>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Core::ContentUtils {

template <class T = void>
class HandleDisposable;

// Owns the one reference of a finished content load. Copies share it: the
// first Dispose of any copy gives it back, later ones do nothing, so a
// reference is never returned twice however many owners a wrapper passes to.
template <>
class HandleDisposable<void> final : public rx::IDisposable {
public:
    HandleDisposable() = default;
    explicit HandleDisposable(platform::content::LoadHandle handle) : handle_(std::move(handle)) {}

    // The loaded asset; null when the load failed.
    platform::content::AssetPtr Result() const;
    task::Task<platform::content::AssetPtr> Task() const;
    bool IsDone() const { return handle_.IsDone(); }
    // Still refers to a load whose reference has not been given back.
    bool IsValid() const { return handle_.IsValid(); }

    void Dispose() override;
    bool IsDisposed() const override { return !IsValid(); }

    const platform::content::LoadHandle& handle() const { return handle_; }

private:
    platform::content::LoadHandle handle_;
};

// The same wrapper with the asset read into a `T`.
template <class T>
class HandleDisposable final : public rx::IDisposable {
public:
    HandleDisposable() = default;
    HandleDisposable(HandleDisposable<> untyped, std::shared_ptr<const T> result)
        : untyped_(std::move(untyped)), result_(std::move(result)) {}

    // Null when the load failed or the asset could not be read as a `T`.
    const std::shared_ptr<const T>& Result() const { return result_; }
    task::Task<std::shared_ptr<const T>> Task() const { return task::FromResult(result_); }
    bool IsDone() const { return untyped_.IsDone(); }
    const std::string& DebugName() const { return untyped_.handle().DebugName(); }
    bool IsValid() const { return untyped_.IsValid(); }

    void Dispose() override { untyped_.Dispose(); }
    bool IsDisposed() const override { return !IsValid(); }

    const HandleDisposable<>& Untyped() const { return untyped_; }

private:
    HandleDisposable<> untyped_;
    std::shared_ptr<const T> result_;
};

} // namespace Orchardy::Scripts::Core::ContentUtils
