#pragma once
#include "platform/di/ResolveError.h"
#include "platform/di/Resolver.h"

#include <functional>
#include <memory>
#include <utility>

namespace di {

// Makes a new T on every Create call, its dependencies resolved from the
// container the factory was bound in. Objects made here get no lifecycle
// hooks: their owner decides when they end. The factory refers to its
// container, so it must not be used after that container is destroyed.
template <class T, class... Args>
class Factory {
public:
    using Method = std::function<std::shared_ptr<T>(Resolver&, Args...)>;

    Factory(Resolver& resolver, Method method) : resolver_(&resolver), method_(std::move(method)) {}

    std::shared_ptr<T> Create(Args... args) const {
        std::shared_ptr<T> made = method_(*resolver_, std::forward<Args>(args)...);
        if (!made) throw ResolveError("[DI] factory method of '" + TypeName(TypeId<T>()) + "' returned nothing");
        return made;
    }

private:
    Resolver* resolver_;
    Method method_;
};

} // namespace di
