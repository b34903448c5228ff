/*
 * Opens, tracks and closes windows by type key, creating them through the factory and placing them
 * under a canvas. OpenFor reserves an entry, TryOpenDelayedImpl decides between refilling a live
 * window and creating one, and CreateAndSetUp does the slow part. Since a close or a newer open
 * can happen at any wait, each open carries a generation that is compared after resuming, and a
 * weak handle tells whether the service itself still exists. CloseFor closes at once with state
 * changes and analytics, while RemoveFor can delay and publishes only the close event.
 */
#include "ui/windows/WindowService.h"

#include "analytics/messages/WindowClosedAnalyticMessage.h"
#include "analytics/messages/WindowOpenedAnalyticMessage.h"
#include "ui/factories/IWindowFactory.h"
#include "core/reporting/DebugExtension.h"
#include "ui/views/TypeNames.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/Node.h"
#include "platform/task/CancellationRegistration.h"
#include "platform/task/Forget.h"
#include "platform/task/Waits.h"
#include "platform/task/WhenAny.h"
#include "platform/ui/RectTransform.h"

#include <fmt/format.h>

#include <stdexcept>
#include <typeinfo>

namespace Orchardy::Scripts::Core {
namespace {

using Analytics::AnalyticMessages::Global::WindowClosedAnalyticMessage;
using Analytics::AnalyticMessages::Global::WindowOpenedAnalyticMessage;

std::string ClassNameOf(IWindow<>& window) {
    return TypeNames::ClassName(typeid(window.behaviour()));
}

// Destruction can be pending while the reference still resolves, so both cases count as gone.
bool IsGone(const platform::scene::Ref<platform::scene::Component>& window) {
    return !window || window->destroyPending();
}

// Drops its cancellation callback however the wait ends.
struct ScopedRegistration {
    task::CancellationRegistration registration;
    ~ScopedRegistration() { registration.Dispose(); }
};

} // namespace

std::shared_ptr<WindowService> WindowService::Create(di::Resolver& resolver) {
    // The broker is handed over as a raw pointer; it has to outlive the service.
    return std::make_shared<WindowService>(resolver.Resolve<IWindowFactory>(), resolver.Resolve<rx::MessageBroker>().get());
}

WindowService::WindowService(std::shared_ptr<IWindowFactory> windowFactory, rx::MessageBroker* broker,
                             platform::FrameLoop* loop)
    : _windowFactory(std::move(windowFactory)), broker_(broker), loop_(loop) {
    if (!_windowFactory) throw std::invalid_argument("WindowService needs a window factory");
    if (!broker_) throw std::invalid_argument("WindowService needs the game's message broker");
}

WindowService::~WindowService() = default;

std::string WindowService::ToName(std::type_index type) {
    return TypeNames::ToName(type);
}

task::Task<void> WindowService::OpenFor(std::type_index windowType, std::shared_ptr<WindowData> data,
                                        std::string openSource) {
    if (!data) throw std::invalid_argument("OpenFor needs window data for " + TypeNames::FullName(windowType));
    data->openSource = openSource;
    // Reserving the key now fixes the window's place in the order and lets CloseFor find an open
    // that has no window yet.
    if (!_windowInstances.ContainsKey(windowType)) _windowInstances.Add(windowType, nullptr);

    std::weak_ptr<bool> alive = alive_;
    IWindow<>* window = co_await TryOpenDelayedImpl(windowType, data);
    // Null covers a disposed service, a window already open or opening, and an open ended by a
    // close; none of these publishes an opened message.
    if (!window || alive.expired()) co_return;
    broker_->Publish(WindowOpenedAnalyticMessage(ClassNameOf(*window), openSource));
    window->OnShowed();
}

task::Task<IWindow<>*> WindowService::TryOpenDelayedImpl(std::type_index windowType, std::shared_ptr<WindowData> data) {
    if (isDisposed_) co_return nullptr;
    EWindowState state = EWindowState::None;
    // A second open of the same key is ignored, not queued, and its data is dropped.
    if (_openWindowsRx.TryGet(windowType, state) && EWindowStateExtensions::IsOpenOrOpening(state)) co_return nullptr;

    _openWindowsRx.Set(windowType, EWindowState::Opening);
    EndPendingOpen(windowType);
    // If open 4 is closed and the key is opened again as 5, open 4 finds 5 recorded when it
    // resumes and gives up without touching the newer one.
    PendingOpen open{++nextGeneration_, {}};
    pendingOpens_[windowType] = open;

    IWindow<>* existing = nullptr;
    // A live window is given the new data in place. The factory, the appear animations and
    // _onWindowOpenRx are all left out on this path.
    if (_windowInstances.TryGetValue(windowType, existing)) {
        try {
            existing->SetupWithData(*data);
        } catch (...) {
            RollBack(windowType, open.generation, &existing->behaviour(), std::current_exception());
            throw;
        }
        _openWindowsRx.Set(windowType, EWindowState::Opened);
        FinishOpen(windowType, open.generation);
        co_return existing;
    }

    std::weak_ptr<bool> alive = alive_;
    // Lives in this frame and is filled by CreateAndSetUp, so that a window created before a throw
    // can still be discarded here.
    platform::scene::Ref<platform::scene::Component> created;
    std::exception_ptr error;
    IWindow<>* window = nullptr;
    try {
        window = co_await CreateAndSetUp(windowType, data, open, created);
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        // RollBack uses members, so it runs only while the service exists; the caller gets the
        // exception either way.
        if (!alive.expired()) RollBack(windowType, open.generation, created.get(), error);
        std::rethrow_exception(error);
    }
    co_return alive.expired() ? nullptr : window;
}

task::Task<IWindow<>*> WindowService::CreateAndSetUp(std::type_index windowType, std::shared_ptr<WindowData> data,
                                                     PendingOpen open,
                                                     platform::scene::Ref<platform::scene::Component>& created) {
    std::weak_ptr<bool> alive = alive_;
    IWindow<>* window = co_await _windowFactory->Create(windowType);
    // Checked before any member is touched, because the service may have been destroyed during the
    // wait.
    if (alive.expired()) co_return nullptr;
    if (window) created = &window->behaviour();
    if (!IsCurrent(windowType, open.generation)) {
        // Closed while the template loaded: this window was never announced.
        DiscardWindow(windowType, created.get());
        co_return nullptr;
    }
    if (IsGone(created)) throw std::runtime_error(fmt::format("Not found Window on view => {}", TypeNames::FullName(windowType)));

    // Replaces the empty entry from OpenFor, so from here on a close finds the real window.
    _windowInstances.Add(windowType, window);
    platform::scene::Node& node = window->transform();
    if (platform::scene::Node* canvas = _canvasProvider.GetCanvasTransform(window->canvasType()))
        node.SetParent(canvas, false);
    else
        platform::Log::Error("[WindowService] no window canvas is loaded for {}", TypeNames::FullName(windowType));
    if (auto* rect = node.GetComponent<platform::ui::RectTransform>()) rect->StretchToFillParent();
    window->OnSetupPrepare();
    // An exception from set-up is logged and reported but does not stop the open; the window still
    // goes on to its appear step. On the refill path it rolls the open back instead.
    try {
        window->SetupWithData(*data);
    } catch (const std::exception& e) {
        platform::Log::Error("Exception caught while awaiting window.Setup() for windowData: {} + Exception: {}",
                             TypeNames::FullName(windowType), e.what());
        DebugExtension::ReportException(e);
    } catch (...) {
        platform::Log::Error("Exception caught while awaiting window.Setup() for windowData: {} + Exception: {}",
                             TypeNames::FullName(windowType), "unknown exception");
        DebugExtension::ReportException(std::current_exception());
    }
    node.SetAsLastSibling();

    // A close during the appear animations ends the open at once; the close
    // has already taken the window away.
    co_await task::WhenAny(window->OnSetupDone(), open.ended.task());
    if (alive.expired() || !IsCurrent(windowType, open.generation)) co_return nullptr;
    if (IsGone(created))
        throw std::runtime_error(fmt::format("Window destroyed while opening => {}", TypeNames::FullName(windowType)));

    _openWindowsRx.Set(windowType, EWindowState::Opened);
    // State and pending record are settled before the open event, so an observer that closes the
    // window right away meets a finished open.
    FinishOpen(windowType, open.generation);
    _onWindowOpenRx.OnNext(windowType);
    co_return window;
}

bool WindowService::IsCurrent(std::type_index windowType, uint64_t generation) const {
    auto it = pendingOpens_.find(windowType);
    return it != pendingOpens_.end() && it->second.generation == generation;
}

void WindowService::FinishOpen(std::type_index windowType, uint64_t generation) {
    // The generation check keeps an outdated open from erasing the record of a newer one.
    if (IsCurrent(windowType, generation)) pendingOpens_.erase(windowType);
}

bool WindowService::EndPendingOpen(std::type_index windowType) {
    auto it = pendingOpens_.find(windowType);
    if (it == pendingOpens_.end()) return false;
    // Moved out and erased before the signal, because completing it may resume the waiting open,
    // which must then find itself no longer current. The iterator is not used after the erase.
    PendingOpen open = std::move(it->second);
    pendingOpens_.erase(it);
    open.ended.TrySetResult();
    return true;
}

void WindowService::RollBack(std::type_index windowType, uint64_t generation, platform::scene::Component* window,
                             const std::exception_ptr& error) {
    DebugExtension::ReportException(error);
    // The error is reported in any case, but a superseded open must leave state and entries to
    // whoever replaced it.
    if (!IsCurrent(windowType, generation)) return;
    FinishOpen(windowType, generation);
    _openWindowsRx.Remove(windowType);
    _windowInstances.Remove(windowType);
    DiscardWindow(windowType, window);
}

void WindowService::DiscardWindow(std::type_index windowType, platform::scene::Component* window) {
    // A window already on its way out is neither destroyed nor unloaded a second time.
    if (!window || window->destroyPending()) return;
    platform::scene::Object::Destroy(&window->node());
    _windowFactory->UnloadPrefab(windowType);
}

bool WindowService::CloseFor(std::type_index windowType, std::string closeSource) {
    if (!_windowInstances.ContainsKey(windowType)) {
        platform::Log::Info("Not found: {}", TypeNames::FullName(windowType));
        return false;
    }
    // Fetched before the entry is removed; afterwards the lookup would give null.
    IWindow<>* view = _windowInstances.Get(windowType);
    _openWindowsRx.Set(windowType, EWindowState::Closing);
    // Removed before the window's own close hooks run, so a nested close of the same key finds
    // nothing and returns false.
    _windowInstances.Remove(windowType);
    const bool endedOpen = EndPendingOpen(windowType);
    return CloseImpl(windowType, view, closeSource, endedOpen);
}

bool WindowService::CloseImpl(std::type_index windowType, IWindow<>* view, const std::string& closeSource,
                              bool endedOpen) {
    if (!view) {
        // An open that never produced a window leaves nothing to close; its
        // state must not stay Closing, or input would stay blocked.
        if (endedOpen) _openWindowsRx.Remove(windowType);
        // False means no live window was closed, even though the entry itself is gone.
        return false;
    }
    // The hook and the close event come first, while the window can still be used.
    view->OnViewRemove();
    _onWindowCloseRx.OnNext(windowType);
    _windowFactory->UnloadPrefab(windowType);
    // The name is read before Destroy, for the message published at the end.
    const std::string className = ClassNameOf(*view);
    platform::scene::Object::Destroy(&view->gameObject());
    // Setting Closed before removing the key gives the state collection a final value for this
    // window instead of leaving it at Closing.
    _openWindowsRx.Set(windowType, EWindowState::Closed);
    _openWindowsRx.Remove(windowType);
    broker_->Publish(WindowClosedAnalyticMessage(className, closeSource));
    return true;
}

void WindowService::CloseAll(std::string) {
    // keys() returns a copy, so the loop is unaffected by CloseFor removing entries.
    for (std::type_index key : _windowInstances.keys()) CloseFor(key, "closeAll");
}

void WindowService::ClearCanvases() {
    // Entries leave the collection during this loop. The next loop ends because EndPendingOpen
    // erases the record it is given.
    for (std::type_index key : _windowInstances.keys()) task::Forget(RemoveFor(key, 0));
    while (!pendingOpens_.empty()) EndPendingOpen(pendingOpens_.begin()->first);
    _openWindowsRx.Clear();
}

task::Task<bool> WindowService::RemoveFor(std::type_index windowType, int delaySeconds) {
    if (!_windowInstances.ContainsKey(windowType)) {
        platform::Log::Info("Not found: {}", TypeNames::FullName(windowType));
        co_return false;
    }
    platform::Log::Info("Removing {}", _windowInstances.NameOf(windowType));
    IWindow<>* view = _windowInstances.Get(windowType);
    // The entry goes at once, before the delay, so the key can be opened again while the old
    // window still waits to be destroyed.
    _windowInstances.Remove(windowType);
    EndPendingOpen(windowType);
    // With delaySeconds 2 the wait is 2000 ms. An entry without a window skips it and still
    // returns true.
    if (view) co_await RemoveImpl(windowType, &view->behaviour(), delaySeconds * 1000);
    co_return true;
}

task::Task<void> WindowService::RemoveImpl(std::type_index windowType,
                                           platform::scene::Ref<platform::scene::Component> window,
                                           int delayMilliseconds) {
    std::weak_ptr<bool> alive = alive_;
    co_await task::Delay(delayMilliseconds, task::CancellationToken::None(), task::DelayType::Scaled, loop_);
    // The window may have been destroyed during the delay, in which case neither hook nor event
    // runs.
    if (alive.expired() || IsGone(window)) co_return;
    // The reference holds a component, so reaching the window interface takes a cross-cast.
    auto* view = dynamic_cast<IWindow<>*>(window.get());
    if (!view) co_return;
    view->OnViewRemove();
    _onWindowCloseRx.OnNext(windowType);
    _windowFactory->UnloadPrefab(windowType);
    // Tested again because the hook or an observer of the close event may already have destroyed
    // the window.
    if (!IsGone(window)) platform::scene::Object::Destroy(&window->node());
}

void WindowService::Dispose() {
    if (isDisposed_) return;
    // Set before pending opens are ended, so an open attempted by code they resume is refused.
    isDisposed_ = true;
    while (!pendingOpens_.empty()) EndPendingOpen(pendingOpens_.begin()->first);
    // Completion releases callers of WaitUntilWindowClose whose window never closed.
    _onWindowCloseRx.OnCompleted();
}

// Waits for the next close event of this key, whether or not the window is open now. Disposal also
// ends the wait normally, while the token cancels it.
task::Task<void> WindowService::WaitUntilWindowClose(std::type_index windowType, task::CancellationToken token) {
    if (isDisposed_) co_return;
    task::CompletionSource<void> closed;
    // Kept as a local so that the subscription lasts as long as the coroutine waits.
    rx::Disposable subscription = _onWindowCloseRx.Subscribe(
        [closed, windowType](std::type_index key) mutable {
            if (key == windowType) closed.TrySetResult();
        },
        {}, [closed]() mutable { closed.TrySetResult(); });
    // A close, completion and cancellation can compete for the same source, hence the Try calls:
    // the first one decides.
    ScopedRegistration cancel{token.Register([closed, token]() mutable { closed.TrySetCanceled(token); })};
    co_await closed.task();
}

} // namespace Orchardy::Scripts::Core
