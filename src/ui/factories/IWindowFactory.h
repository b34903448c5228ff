#pragma once
#include "ui/factories/IAdaptiveDiContainer.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindow.h"

#include "platform/task/Task.h"

#include <typeindex>

namespace Orchardy::Scripts::Core {

// Builds windows from their registered templates.
class IWindowFactory : public IAdaptiveDiContainer {
public:
    // The new window of key `windowType`; null when its template did not
    // load or carries no window of that key. A load error fails the task.
    virtual task::Task<IWindow<>*> Create(std::type_index windowType) = 0;
    // Releases the key's template after the unload delay.
    virtual void UnloadPrefab(std::type_index windowType) = 0;

    template <class TData>
    task::Task<Window<TData>*> Create() {
        IWindow<>* window = co_await Create(WindowKey<TData>());
        co_return dynamic_cast<Window<TData>*>(window);
    }
    template <class TData>
    void UnloadPrefab() {
        UnloadPrefab(WindowKey<TData>());
    }
};

} // namespace Orchardy::Scripts::Core
