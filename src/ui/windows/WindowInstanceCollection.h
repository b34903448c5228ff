#pragma once
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindow.h"

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <map>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Orchardy::Scripts::Core {

// The live windows by key, in the order their entries were created. An entry
// may hold no window yet: an open in progress reserves its place.
class WindowInstanceCollection {
public:
    // A new key goes last; an existing key only has its window replaced.
    void Add(std::type_index windowType, IWindow<>* view);
    bool Remove(std::type_index windowType);
    bool ContainsKey(std::type_index windowType) const;
    // True only for an entry whose window is alive.
    bool TryGetValue(std::type_index windowType, IWindow<>*& view) const;
    // The entry's window while it is alive, else null.
    IWindow<>* Get(std::type_index windowType) const;

    // Keys in creation order.
    std::vector<std::type_index> keys() const { return _stack; }
    // Live windows in creation order (empty and destroyed entries left out).
    std::vector<IWindow<>*> values() const;
    size_t count() const { return _stack.size(); }
    std::optional<std::type_index> GetLast() const;
    void Clear();
    // Class name of the registered window; "none" without one.
    std::string NameOf(std::type_index windowType) const;

    template <class TData>
    void Add(IWindow<>* view) {
        Add(WindowKey<TData>(), view);
    }
    template <class TData>
    bool ContainsKey() const {
        return ContainsKey(WindowKey<TData>());
    }
    template <class TData>
    Window<TData>* Get() const {
        return dynamic_cast<Window<TData>*>(Get(WindowKey<TData>()));
    }
    template <class TData>
    bool Remove() {
        return Remove(WindowKey<TData>());
    }
    // Throws std::bad_cast when the entry's window is not a Window<TData>.
    template <class TData>
    bool TryGetValue(Window<TData>*& view) const {
        IWindow<>* window = nullptr;
        view = nullptr;
        if (!TryGetValue(WindowKey<TData>(), window)) return false;
        view = &dynamic_cast<Window<TData>&>(*window);
        return true;
    }

private:
    struct Entry {
        IWindow<>* window = nullptr;
        platform::scene::Ref<platform::scene::Component> alive;
    };
    static bool IsAlive(const Entry& entry);

    std::map<std::type_index, Entry> _windowInstances;
    std::vector<std::type_index> _stack;
};

} // namespace Orchardy::Scripts::Core
