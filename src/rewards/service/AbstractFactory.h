#pragma once
#include "rewards/service/IAbstractFactory.h"

#include <concepts>
#include <functional>
#include <map>
#include <string>

namespace di { class Resolver; }

namespace Orchardy::Scripts::Rewards {

// A keyed factory over the container: each key names a type built with
// `TImpl::Create(resolver, args...)`, so the container supplies the type's
// collaborators and the caller the per-object arguments. Registering a type
// that is not a T does not compile. Later subsystems add their own keys with
// Register before the first Create.
template <class T, class... Args>
class AbstractFactory : public IAbstractFactory<T, Args...> {
public:
    using Creator = std::function<std::shared_ptr<T>(di::Resolver&, Args...)>;

    explicit AbstractFactory(di::Resolver& container) : container_(&container) {}

    std::shared_ptr<T> Create(std::string_view key, Args... args) override {
        if (key.empty()) return nullptr;
        const auto found = registry_.find(key);
        if (found == registry_.end()) return nullptr;
        return found->second(*container_, std::forward<Args>(args)...);
    }

    // A later registration under the same key replaces the earlier one.
    void Register(std::string key, Creator creator) { registry_[std::move(key)] = std::move(creator); }

    template <class TImpl>
        requires std::derived_from<TImpl, T>
    void Register(std::string key) {
        Register(std::move(key), [](di::Resolver& r, Args... args) -> std::shared_ptr<T> {
            return TImpl::Create(r, std::forward<Args>(args)...);
        });
    }

    bool IsRegistered(std::string_view key) const { return registry_.find(key) != registry_.end(); }

private:
    di::Resolver* container_;
    std::map<std::string, Creator, std::less<>> registry_;
};

} // namespace Orchardy::Scripts::Rewards
