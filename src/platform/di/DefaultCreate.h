#pragma once
#include <memory>
#include <type_traits>
#include <utility>

namespace di {

class Resolver;

// How the container builds a type when the binding gives no method: a
// service declares `static std::shared_ptr<T> Create(di::Resolver&, Args...)`
// (defined in its .cpp, so the header needs none of its dependencies), or has
// no dependencies and is default constructible.
template <class T, class... Args>
concept HasCreateMethod = requires(Resolver& r, Args&&... args) {
    { T::Create(r, std::forward<Args>(args)...) } -> std::convertible_to<std::shared_ptr<T>>;
};

template <class T, class... Args>
concept DefaultCreatable = HasCreateMethod<T, Args...> || std::is_constructible_v<T, Args...>;

template <class T, class... Args>
    requires DefaultCreatable<T, Args...>
std::shared_ptr<T> DefaultCreate(Resolver& resolver, Args&&... args) {
    if constexpr (HasCreateMethod<T, Args...>) {
        return T::Create(resolver, std::forward<Args>(args)...);
    } else {
        return std::make_shared<T>(std::forward<Args>(args)...);
    }
}

} // namespace di
