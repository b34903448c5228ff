#pragma once
#include "platform/di/TypeId.h"

#include <memory>
#include <vector>

namespace di {

// What creation methods and injected objects see of a container: typed
// lookups over a small type-erased core. Every pointer the core hands out
// already points at the requested contract inside the instance, so the
// static_cast below is exact even with multiple inheritance.
class Resolver {
public:
    virtual ~Resolver() = default;

    // The one instance bound as T. Throws ResolveError when T is not bound
    // here or in a parent, when two bindings answer for T, or on a cycle.
    template <class T>
    std::shared_ptr<T> Resolve() {
        return Cast<T>(ResolveErased(TypeId<T>(), true));
    }

    // As Resolve, but nullptr when nothing binds T. A broken binding behind T
    // (ambiguity, cycle, missing dependency) still throws.
    template <class T>
    std::shared_ptr<T> TryResolve() {
        return Cast<T>(ResolveErased(TypeId<T>(), false));
    }

    // Every instance bound as T, parents' bindings first, each in binding
    // order; an instance bound as T twice appears once.
    template <class T>
    std::vector<std::shared_ptr<T>> ResolveAll() {
        std::vector<std::shared_ptr<T>> result;
        for (auto& erased : ResolveAllErased(TypeId<T>())) result.push_back(Cast<T>(std::move(erased)));
        return result;
    }

    // Injects an object the container did not create (a scene object): calls
    // its construct method, `void Construct(di::Resolver&)`.
    template <class T>
    void Inject(T& target) {
        target.Construct(*this);
    }

protected:
    virtual std::shared_ptr<void> ResolveErased(TypeKey type, bool required) = 0;
    virtual std::vector<std::shared_ptr<void>> ResolveAllErased(TypeKey type) = 0;

private:
    template <class T>
    static std::shared_ptr<T> Cast(std::shared_ptr<void> erased) {
        return std::shared_ptr<T>(erased, static_cast<T*>(erased.get()));
    }
};

} // namespace di
