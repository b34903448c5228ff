#pragma once
#include "core/windows/WindowData.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/EWindowState.h"

#include "platform/rx/Observable.h"
#include "platform/rx/ReactiveDictionary.h"
#include "platform/task/CancellationToken.h"
#include "platform/task/Task.h"

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

namespace platform::scene {
class Node;
}

namespace Orchardy::Scripts::Core {

// Opens and closes windows by the type of their data: at most one window per
// data type, keyed by Window<TData>.
class IWindowService {
public:
    virtual ~IWindowService() = default;

    // A window key when an open has finished.
    virtual rx::Observable<std::type_index> onWindowOpenRx() const = 0;
    // A window key when a window is closed or removed, before it is destroyed.
    virtual rx::Observable<std::type_index> onWindowCloseRx() const = 0;
    virtual const rx::ReactiveDictionary<std::type_index, EWindowState>& openWindowsRx() const = 0;

    // Opens (or sets up again) the window of Window<TData>. Ends without a
    // window when that type is already opening or open.
    template <class TData>
    task::Task<void> OpenFor(TData data, std::string openSource = "unknown") {
        static_assert(std::is_base_of_v<WindowData, TData>, "window data derives from WindowData");
        return OpenFor(WindowKey<TData>(), std::make_shared<TData>(std::move(data)), std::move(openSource));
    }
    // The same by key; `data` must be of the key's data type.
    virtual task::Task<void> OpenFor(std::type_index windowType, std::shared_ptr<WindowData> data,
                                     std::string openSource) = 0;

    template <class TData>
    bool CloseFor(std::string closeSource = "unknown") {
        return CloseFor(WindowKey<TData>(), std::move(closeSource));
    }
    virtual bool CloseFor(std::type_index windowType, std::string closeSource = "unknown") = 0;

    // Ends at the next close of `windowType` after the call, whatever its
    // state now; cancelled with the token.
    virtual task::Task<void> WaitUntilWindowClose(std::type_index windowType,
                                                  task::CancellationToken token = task::CancellationToken::None()) = 0;
    // Removes every window without close messages and forgets every state.
    virtual void ClearCanvases() = 0;
    // Where windows are placed; null while no window canvas is loaded.
    virtual platform::scene::Node* windowCanvas() = 0;
    // Closes every window with the close source "closeAll".
    virtual void CloseAll(std::string closeSource) = 0;
};

} // namespace Orchardy::Scripts::Core
