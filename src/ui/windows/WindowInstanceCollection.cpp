/*
 * Pairs a map from key to window with a vector that remembers creation order. Add, Remove and
 * Clear change both together, so a key is in one exactly when it is in the other. Lookups of
 * windows filter out dead ones, while key queries do not.
 */
#include "ui/windows/WindowInstanceCollection.h"

#include "ui/views/TypeNames.h"

#include <algorithm>

namespace Orchardy::Scripts::Core {

bool WindowInstanceCollection::IsAlive(const Entry& entry) {
    // A window whose destruction is pending is already on its way out.
    platform::scene::Component* component = entry.alive.get();
    return entry.window && component && !component->destroyPending();
}

// A null view reserves the key; adding the real window later keeps the reserved place. Keys A, B,
// then A again stay in the order A, B.
void WindowInstanceCollection::Add(std::type_index windowType, IWindow<>* view) {
    Entry entry{view, view ? &view->behaviour() : nullptr};
    auto [it, inserted] = _windowInstances.insert_or_assign(windowType, entry);
    if (inserted) _stack.push_back(windowType);
}

bool WindowInstanceCollection::Remove(std::type_index windowType) {
    if (_windowInstances.erase(windowType) == 0) return false;
    _stack.erase(std::remove(_stack.begin(), _stack.end(), windowType), _stack.end());
    return true;
}

bool WindowInstanceCollection::ContainsKey(std::type_index windowType) const {
    return _windowInstances.contains(windowType);
}

// Writes null to the output on failure, so an old pointer never survives the call.
bool WindowInstanceCollection::TryGetValue(std::type_index windowType, IWindow<>*& view) const {
    view = Get(windowType);
    return view != nullptr;
}

IWindow<>* WindowInstanceCollection::Get(std::type_index windowType) const {
    auto it = _windowInstances.find(windowType);
    if (it == _windowInstances.end() || !IsAlive(it->second)) return nullptr;
    return it->second.window;
}

std::vector<IWindow<>*> WindowInstanceCollection::values() const {
    std::vector<IWindow<>*> windows;
    for (std::type_index key : _stack)
        if (IWindow<>* window = Get(key)) windows.push_back(window);
    return windows;
}

// May name a key whose window is still missing or already destroyed, since liveness is not checked
// here.
std::optional<std::type_index> WindowInstanceCollection::GetLast() const {
    if (_stack.empty()) return std::nullopt;
    return _stack.back();
}

void WindowInstanceCollection::Clear() {
    _windowInstances.clear();
    _stack.clear();
}

std::string WindowInstanceCollection::NameOf(std::type_index windowType) const {
    IWindow<>* window = Get(windowType);
    if (!window) return "none";
    // Taking typeid of the component reference yields the concrete window class, not the
    // interface.
    return TypeNames::ClassName(typeid(window->behaviour()));
}

} // namespace Orchardy::Scripts::Core
