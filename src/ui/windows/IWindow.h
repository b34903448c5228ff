#pragma once
#include "ui/windows/CanvasType.h"

#include "platform/task/Task.h"

#include <typeindex>

namespace platform::scene {
class Component;
class Node;
} // namespace platform::scene

namespace Orchardy::Scripts::Core {

struct WindowData;

template <class TData = void>
class IWindow;

// A window as the window service sees it.
template <>
class IWindow<void> {
public:
    virtual ~IWindow() = default;

    virtual CanvasType canvasType() const = 0;
    virtual void OnViewRemove() = 0;
    virtual void OnSetupPrepare() = 0;
    virtual task::Task<void> OnSetupDone() = 0;
    virtual void OnShowed() = 0;
    virtual task::Task<void> CloseWindow() = 0;
    virtual platform::scene::Node& transform() = 0;
    virtual platform::scene::Node& gameObject() = 0;

    // The key the window is opened under: Window<its data type>.
    virtual std::type_index windowType() const = 0;
    // Setup with data known to be of the window's data type.
    virtual void SetupWithData(const WindowData& data) = 0;
    // The window's component, for liveness checks.
    virtual platform::scene::Component& behaviour() = 0;
};

template <class TData>
class IWindow : public IWindow<void> {
public:
    virtual void Setup(const TData& data) = 0;
};

} // namespace Orchardy::Scripts::Core
