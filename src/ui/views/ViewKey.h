#pragma once
#include <typeindex>
#include <typeinfo>

namespace Orchardy::Scripts::Core {

template <class T>
class Window;
template <class T>
class InnerView;

// Windows are keyed by Window<TData> and inner views by InnerView<TModel>.
// The key is taken from the pointer type so it can be formed where only the
// data type is known, without the view templates' definitions.
template <class TData>
std::type_index WindowKey() {
    return std::type_index(typeid(Window<TData>*));
}

template <class TModel>
std::type_index InnerViewKey() {
    return std::type_index(typeid(InnerView<TModel>*));
}

} // namespace Orchardy::Scripts::Core
