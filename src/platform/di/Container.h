#pragma once
#include "platform/di/BindingBuilder.h"
#include "platform/di/Factory.h"
#include "platform/di/Resolver.h"

#include <memory>

namespace platform {
class FrameLoop;
}

namespace di {

// The object graph of the game (the project container) or of one scene (a
// child container). Installers bind every service once, in a fixed order,
// then Start() creates the instances created at start and runs the
// lifecycle hooks:
//
//     container.BindInterfacesAndSelfTo<SaveService>().AsSingle().NonLazy();
//     container.BindInterfacesAndSelfTo<BootSentinel>().AsSingle().NonLazy()
//         .WithExecutionOrder(std::numeric_limits<int>::max());
//     container.Start(frameLoop);
//
// Everything runs on the main thread; the container takes no locks.
class Container final : public Resolver {
public:
    Container();
    ~Container() override;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // A scene container: it resolves through this one when it binds nothing
    // for a type, and this one disposes it first when disposed itself.
    std::unique_ptr<Container> CreateChild();
    Container* parent() const;

    // Self only: resolvable as T (or only as the contracts of a later
    // To<...>()); lifecycle hooks are not wired.
    template <class T>
    BindingBuilder<T> Bind() {
        auto builder = NewBinding<T>();
        builder.record_->selfUnlessTo = true;
        return builder;
    }

    // Resolvable through T's declared interfaces; hooks are wired.
    template <class T>
    BindingBuilder<T> BindInterfacesTo() {
        auto builder = NewBinding<T>();
        builder.AddInterfaces();
        return builder;
    }

    // As BindInterfacesTo, and as T itself.
    template <class T>
    BindingBuilder<T> BindInterfacesAndSelfTo() {
        auto builder = BindInterfacesTo<T>();
        builder.AsSelf();
        return builder;
    }

    // Self only, handing out `instance`. For hooks on a given instance use
    // BindInterfacesAndSelfTo<T>().FromInstance(instance).
    template <class T>
    BindingBuilder<T> BindInstance(std::shared_ptr<T> instance) {
        auto builder = Bind<T>();
        builder.FromInstance(std::move(instance));
        return builder;
    }

    // Binds di::Factory<T, Args...>, whose Create(args...) builds a new T each
    // call through T::Create(resolver, args...) or T's constructor.
    template <class T, class... Args>
        requires DefaultCreatable<T, Args...>
    void BindFactory() {
        BindFactory<T, Args...>([](Resolver& r, Args... args) { return DefaultCreate<T>(r, std::forward<Args>(args)...); });
    }

    template <class T, class... Args>
    void BindFactory(typename Factory<T, Args...>::Method method) {
        Bind<Factory<T, Args...>>().AsSingle().FromMethod(
            [m = std::move(method)](Resolver& r) { return std::make_shared<Factory<T, Args...>>(r, m); });
    }

    // Creates every non-lazy binding, then every binding that wires a hook
    // (so those never wait for a first resolve), then runs Initialize by
    // execution order and binding order, and hooks Tick / LateTick into the
    // loop's Update / LateUpdate phases. The overload without a loop uses
    // FrameLoop::Current().
    void Start(platform::FrameLoop& loop);
    void Start();

    // Whether this container itself (not a parent) binds T: for installers
    // that bind a default only where their host bound nothing.
    template <class T>
    bool HasBindingHere() const {
        return HasBindingHere(TypeId<T>());
    }
    bool HasBindingHere(TypeKey type) const;
    bool started() const;

    // Disposes child containers, stops ticking, runs Dispose hooks in
    // reverse order of creation, then releases the instances in that order.
    // Instances of parent containers are untouched. Also run on destruction.
    void Dispose();
    bool disposed() const;

private:
    struct State;

    template <class T>
    BindingBuilder<T> NewBinding() {
        BindingBuilder<T> builder(AddRecord(TypeId<T>()));
        builder.SetDefaultCreate();
        return builder;
    }

    BindingRecord& AddRecord(TypeKey impl);
    void StartWith(platform::FrameLoop* loop);

    std::shared_ptr<void> ResolveErased(TypeKey type, bool required) override;
    std::vector<std::shared_ptr<void>> ResolveAllErased(TypeKey type) override;

    std::unique_ptr<State> state_;
};

} // namespace di
