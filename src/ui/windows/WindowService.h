#pragma once
#include "ui/windows/CanvasProvider.h"
#include "ui/windows/IWindowService.h"
#include "ui/windows/WindowInstanceCollection.h"

#include "platform/di/IDisposable.h"
#include "platform/di/Interfaces.h"
#include "platform/rx/Subject.h"
#include "platform/task/CompletionSource.h"

#include <cstdint>
#include <exception>
#include <map>
#include <memory>

namespace di {
class Resolver;
}
namespace platform {
class FrameLoop;
}
namespace rx {
class MessageBroker;
}

namespace Orchardy::Scripts::Core {

class IWindowFactory;

// Opens and closes windows by key, keeps each key's state, announces
// finished opens and closes, and publishes one analytics message per open
// and per close.
//
// An open that fails after its key became Opening is rolled back (state,
// reserved place and any window it holds are removed), reported, and still
// fails the caller's task, so the key can open again and input is not left
// blocked. A close or removal while an open is unfinished ends that open: it
// finishes without a window and announces nothing.
//
// Disposed (with its container, or first thing at the quit), it opens nothing
// more and lets go whoever waits for a close: a flow left waiting on a window
// that will never close holds what it waits on for good.
class WindowService final : public IWindowService, public di::IDisposable {
public:
    using Interfaces = di::Interfaces<IWindowService, di::IDisposable>;
    static std::shared_ptr<WindowService> Create(di::Resolver& resolver);

    // `broker`: the game's, required. `loop` null: the current frame loop.
    explicit WindowService(std::shared_ptr<IWindowFactory> windowFactory, rx::MessageBroker* broker,
                           platform::FrameLoop* loop = nullptr);
    ~WindowService() override;
    WindowService(const WindowService&) = delete;
    WindowService& operator=(const WindowService&) = delete;

    rx::Observable<std::type_index> onWindowOpenRx() const override { return _onWindowOpenRx.AsObservable(); }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return _onWindowCloseRx.AsObservable(); }
    const rx::ReactiveDictionary<std::type_index, EWindowState>& openWindowsRx() const override { return _openWindowsRx; }

    task::Task<void> OpenFor(std::type_index windowType, std::shared_ptr<WindowData> data,
                             std::string openSource) override;
    bool CloseFor(std::type_index windowType, std::string closeSource = "unknown") override;
    task::Task<void> WaitUntilWindowClose(std::type_index windowType,
                                          task::CancellationToken token = task::CancellationToken::None()) override;
    void ClearCanvases() override;
    platform::scene::Node* windowCanvas() override { return _canvasProvider.windowCanvas(); }
    void CloseAll(std::string closeSource) override;
    void Dispose() override;

    using IWindowService::CloseFor;
    using IWindowService::OpenFor;

    // Removes a window without close messages after `delaySeconds` of game
    // time (at least one frame). False when the key has no entry.
    task::Task<bool> RemoveFor(std::type_index windowType, int delaySeconds);

    // The live window of Window<TData>, or null.
    template <class TData>
    Window<TData>* FindView() const {
        return _windowInstances.Get<TData>();
    }

    // The windows by key; others may list a live window here (its next open
    // then sets it up again instead of creating one).
    WindowInstanceCollection& windowInstances() { return _windowInstances; }
    const WindowInstanceCollection& windowInstances() const { return _windowInstances; }

    static std::string ToName(std::type_index type);

private:
    // The one unfinished open of a key.
    struct PendingOpen {
        uint64_t generation = 0;
        // Completed when a close or removal ends the open.
        task::CompletionSource<void> ended;
    };

    task::Task<IWindow<>*> TryOpenDelayedImpl(std::type_index windowType, std::shared_ptr<WindowData> data);
    task::Task<IWindow<>*> CreateAndSetUp(std::type_index windowType, std::shared_ptr<WindowData> data,
                                          PendingOpen open, platform::scene::Ref<platform::scene::Component>& created);
    bool IsCurrent(std::type_index windowType, uint64_t generation) const;
    void FinishOpen(std::type_index windowType, uint64_t generation);
    bool EndPendingOpen(std::type_index windowType);
    void RollBack(std::type_index windowType, uint64_t generation, platform::scene::Component* window,
                  const std::exception_ptr& error);
    void DiscardWindow(std::type_index windowType, platform::scene::Component* window);

    bool CloseImpl(std::type_index windowType, IWindow<>* view, const std::string& closeSource, bool endedOpen);
    task::Task<void> RemoveImpl(std::type_index windowType, platform::scene::Ref<platform::scene::Component> window,
                                int delayMilliseconds);

    rx::Subject<std::type_index> _onWindowOpenRx;
    rx::Subject<std::type_index> _onWindowCloseRx;
    rx::ReactiveDictionary<std::type_index, EWindowState> _openWindowsRx;
    CanvasProvider _canvasProvider;
    WindowInstanceCollection _windowInstances;
    std::shared_ptr<IWindowFactory> _windowFactory;
    rx::MessageBroker* broker_;
    platform::FrameLoop* loop_;
    std::map<std::type_index, PendingOpen> pendingOpens_;
    uint64_t nextGeneration_ = 0;
    bool isDisposed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Orchardy::Scripts::Core
