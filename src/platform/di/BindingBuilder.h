#pragma once
#include "platform/di/BindingRecord.h"
#include "platform/di/DefaultCreate.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/ILateTickable.h"
#include "platform/di/ITickable.h"
#include "platform/di/Interfaces.h"

#include <stdexcept>
#include <type_traits>

namespace di {

// Fluent editing of one binding of implementation TImpl:
//
//     container.BindInterfacesAndSelfTo<SaveService>().AsSingle().NonLazy();
//     container.Bind<WindowFactory>().To<IWindowFactory>().AsSingle();
//     container.Bind<Sentinel>().AsSingle().NonLazy().WithExecutionOrder(INT32_MAX);
template <class TImpl>
class BindingBuilder {
public:
    explicit BindingBuilder(BindingRecord& record) : record_(&record) {}

    // Makes the binding resolvable as each listed type. The first call
    // replaces the implicit "as itself" of Bind<T>().
    template <class... TContracts>
    BindingBuilder& To() {
        record_->selfUnlessTo = false;
        (AddContract<TContracts>(), ...);
        record_->Touch();
        return *this;
    }

    BindingBuilder& AsSelf() { return To<TImpl>(); }

    // All single bindings of the same implementation in one container share
    // one instance, so a base-type binding can hand out the instance another
    // binding creates.
    BindingBuilder& AsSingle() {
        record_->single = true;
        record_->Touch();
        return *this;
    }

    // Created when the container starts instead of on first resolve.
    BindingBuilder& NonLazy() {
        record_->nonLazy = true;
        record_->Touch();
        return *this;
    }

    // Lower runs earlier; equal orders keep binding order. Applies to
    // Initialize, Tick and LateTick.
    BindingBuilder& WithExecutionOrder(int order) {
        record_->executionOrder = order;
        record_->orderSet = true;
        record_->Touch();
        return *this;
    }

    // `method(Resolver&)` builds the instance; for explicit constructor
    // arguments or types without a Create method.
    template <class F>
    BindingBuilder& FromMethod(F method) {
        record_->create = [m = std::move(method)](Resolver& r) -> std::shared_ptr<void> {
            std::shared_ptr<TImpl> made = m(r);
            return made;
        };
        record_->createExplicit = true;
        record_->Touch();
        return *this;
    }

    // Hands out an object made elsewhere (a scene object, a loaded asset).
    BindingBuilder& FromInstance(std::shared_ptr<TImpl> instance) {
        if (!instance) throw std::invalid_argument("[DI] FromInstance given no object for " + TypeName(TypeId<TImpl>()));
        return FromMethod([instance](Resolver&) { return instance; });
    }

private:
    friend class Container;

    template <class TContract>
    static void* CastTo(void* p) {
        return static_cast<TContract*>(static_cast<TImpl*>(p));
    }

    template <class TContract>
    void AddContract() {
        static_assert(std::is_base_of_v<TContract, TImpl> || std::is_same_v<TContract, TImpl>,
                      "a binding's contract must be the implementation or one of its bases");
        if (record_->HasContract(TypeId<TContract>())) return;
        record_->contracts.push_back({TypeId<TContract>(), &CastTo<TContract>});
    }

    template <class... T>
    void AddListed(Interfaces<T...>*) {
        (AddContract<T>(), ...);
    }

    // Declared interfaces (`using Interfaces = di::Interfaces<...>`) plus the
    // lifecycle hooks the class derives from.
    void AddInterfaces() {
        if constexpr (requires { typename TImpl::Interfaces; })
            AddListed(static_cast<typename TImpl::Interfaces*>(nullptr));
        if constexpr (std::is_base_of_v<IInitializable, TImpl>) AddContract<IInitializable>();
        if constexpr (std::is_base_of_v<ITickable, TImpl>) AddContract<ITickable>();
        if constexpr (std::is_base_of_v<ILateTickable, TImpl>) AddContract<ILateTickable>();
        if constexpr (std::is_base_of_v<IDisposable, TImpl>) AddContract<IDisposable>();
        record_->Touch();
    }

    void SetDefaultCreate() {
        if constexpr (DefaultCreatable<TImpl>) {
            record_->create = [](Resolver& r) -> std::shared_ptr<void> { return DefaultCreate<TImpl>(r); };
        }
    }

    BindingRecord* record_;
};

} // namespace di
