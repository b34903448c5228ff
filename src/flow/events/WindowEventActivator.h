#pragma once
#include "flow/events/GameEventActivator.h"

#include "ui/windows/IWindowService.h"

#include <memory>
#include <string>
#include <typeindex>

namespace Orchardy::Scripts::Flow::Events {

// The activator of a window event: opens the window and ends when it has
// closed, however long the player keeps it open. An open that yields no
// window (the type is already opening or open, or the open ended without
// one) is reported and fails the event, so the queue never waits on a close
// that cannot come.
class WindowEventActivator {
public:
    static GameEventActivator For(std::shared_ptr<Core::IWindowService> windows, std::type_index windowType,
                                  std::shared_ptr<Core::WindowData> data, std::string openSource);

    template <class TData>
    static GameEventActivator For(std::shared_ptr<Core::IWindowService> windows, TData data, std::string openSource) {
        return For(std::move(windows), Core::WindowKey<TData>(), std::make_shared<TData>(std::move(data)),
                   std::move(openSource));
    }

private:
    static task::Task<void> OpenAndWaitClose(std::shared_ptr<Core::IWindowService> windows, std::type_index windowType,
                                             std::shared_ptr<Core::WindowData> data, std::string openSource);
    [[noreturn]] static void FailWithoutWindow(std::type_index windowType, const char* why);
};

} // namespace Orchardy::Scripts::Flow::Events
