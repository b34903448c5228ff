/*
 * Checks which instance a resolve call hands out, for interfaces, base types, child containers,
 * factories and injected objects. The tests bind a few small types, resolve them by different
 * routes and compare pointers to tell a shared instance from a separate one. Child containers look
 * upwards to their parent and never the other way, and their lifetimes are tied to it. The tests
 * on which hooks run, and on disposal between parent and child, call Start first; plain resolving
 * works without it.
 */
#include "Journal.h"

#include "platform/core/FrameLoop.h"
#include "platform/di/Container.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ditest::Journal;
using ditest::MakeRecorder;
using ditest::RecorderN;
using testing::ElementsAre;

namespace {

struct IGreeter {
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};

struct ICounter {
    virtual ~ICounter() = default;
    virtual int Next() = 0;
};

// Two interfaces at different offsets, so a wrong pointer adjustment calls
// the wrong function or crashes.
class GreetingCounter : public IGreeter, public ICounter, public di::IInitializable {
public:
    using Interfaces = di::Interfaces<IGreeter, ICounter>;
    std::string Greet() const override { return "hello " + std::to_string(count_); }
    int Next() override { return ++count_; }
    void Initialize() override { initialized = true; }
    // Set by the hook alone, so it tells whether a binding wired up Initialize.
    bool initialized = false;

private:
    int count_ = 0;
};

class Clock {
public:
    int now = 7;
};

// Built through its Create convention: the container finds it without a method.
class Greeting {
public:
    Greeting(std::shared_ptr<IGreeter> greeter, std::shared_ptr<Clock> clock, std::string topic)
        : greeter(std::move(greeter)), clock(std::move(clock)), topic(std::move(topic)) {}
    // The container uses this overload for a plain binding and for a factory without arguments.
    // The one with a topic serves the factory that takes a string.
    static std::shared_ptr<Greeting> Create(di::Resolver& r) { return Create(r, "none"); }
    static std::shared_ptr<Greeting> Create(di::Resolver& r, std::string topic) {
        return std::make_shared<Greeting>(r.Resolve<IGreeter>(), r.Resolve<Clock>(), std::move(topic));
    }
    std::shared_ptr<IGreeter> greeter;
    std::shared_ptr<Clock> clock;
    std::string topic;
};

TEST(Resolve, OneInstanceAnswersForEveryInterfaceAndItself) {
    platform::FrameLoop loop;
    di::Container container;
    container.BindInterfacesAndSelfTo<GreetingCounter>().AsSingle();
    container.Start(loop);

    auto self = container.Resolve<GreetingCounter>();
    auto counter = container.Resolve<ICounter>();
    auto greeter = container.Resolve<IGreeter>();
    EXPECT_EQ(counter->Next(), 1);
    EXPECT_EQ(counter->Next(), 2);
    // The count was raised through ICounter and is read through IGreeter, so "hello 2" is possible
    // only if both lead to the same object.
    EXPECT_EQ(greeter->Greet(), "hello 2");
    // Casting back to the full type is needed because the two interface pointers refer to
    // different base parts of the object.
    EXPECT_EQ(dynamic_cast<GreetingCounter*>(counter.get()), self.get());
    EXPECT_EQ(dynamic_cast<GreetingCounter*>(greeter.get()), self.get());
    EXPECT_TRUE(self->initialized);
}

TEST(Resolve, BindingKindsDecideWhatIsResolvableAndWhichHooksRun) {
    // Self only: the interfaces are not resolvable and Initialize is not called, even after Start.
    di::Container selfOnly;
    selfOnly.Bind<GreetingCounter>().AsSingle();
    selfOnly.Start();
    EXPECT_FALSE(selfOnly.Resolve<GreetingCounter>()->initialized);
    EXPECT_EQ(selfOnly.TryResolve<IGreeter>(), nullptr);

    di::Container interfacesOnly;
    // Interfaces only: the class cannot be resolved by its own type, but its Initialize hook runs.
    interfacesOnly.BindInterfacesTo<GreetingCounter>().AsSingle();
    interfacesOnly.Start();
    EXPECT_EQ(interfacesOnly.TryResolve<GreetingCounter>(), nullptr);
    EXPECT_TRUE(dynamic_cast<GreetingCounter&>(*interfacesOnly.Resolve<IGreeter>()).initialized);

    di::Container explicitContract;
    // A named contract replaces the class's own type and wires no hooks, so neither
    // GreetingCounter nor IGreeter resolves here.
    explicitContract.Bind<GreetingCounter>().To<ICounter>().AsSingle();
    explicitContract.Start();
    EXPECT_EQ(explicitContract.TryResolve<GreetingCounter>(), nullptr);
    EXPECT_EQ(explicitContract.TryResolve<IGreeter>(), nullptr);
    EXPECT_FALSE(dynamic_cast<GreetingCounter&>(*explicitContract.Resolve<ICounter>()).initialized);
}

TEST(Resolve, CreateConventionAndInstancesAndMethods) {
    di::Container container;
    auto clock = std::make_shared<Clock>();
    container.BindInstance(clock);
    container.BindInterfacesTo<GreetingCounter>().AsSingle();
    container.Bind<Greeting>().AsSingle();
    // Resolved without Start. The container calls Greeting::Create, which in turn pulls in the
    // bound clock and greeter.
    auto greeting = container.Resolve<Greeting>();
    EXPECT_EQ(greeting->clock, clock);
    EXPECT_EQ(greeting->greeter, container.Resolve<IGreeter>());
    EXPECT_EQ(greeting->topic, "none");
}

// A base-type binding hands out the instances its concrete classes' own
// bindings create, in the order the base bindings were made.
struct EventBase {
    virtual ~EventBase() = default;
};
struct TokensEvent : EventBase {};
struct TravelerEvent : EventBase {};

TEST(Resolve, BaseTypeBindingsShareTheConcreteInstances) {
    di::Container container;
    container.Bind<TokensEvent>().To<EventBase>().AsSingle();
    container.Bind<TravelerEvent>().To<EventBase>().AsSingle();
    // The concrete types are bound in the opposite order and are NonLazy, so a list in creation
    // order would come out reversed. The expected order follows the two base bindings above.
    container.BindInterfacesAndSelfTo<TravelerEvent>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<TokensEvent>().AsSingle().NonLazy();
    container.Start();

    auto all = container.ResolveAll<EventBase>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], container.Resolve<TokensEvent>());
    EXPECT_EQ(all[1], container.Resolve<TravelerEvent>());
}

TEST(Resolve, BindingsWithoutAsSingleKeepTheirOwnInstances) {
    di::Container container;
    // Without AsSingle each binding keeps one instance of its own: repeated resolves of EventBase
    // agree, but the self binding holds a different object.
    container.Bind<TokensEvent>().To<EventBase>();
    container.Bind<TokensEvent>().AsSelf();
    auto viaBase = container.Resolve<EventBase>();
    EXPECT_EQ(viaBase, container.Resolve<EventBase>());
    // Converted to the base pointer so that both sides have the same type to compare.
    EXPECT_NE(viaBase.get(), static_cast<EventBase*>(container.Resolve<TokensEvent>().get()));
}

TEST(Resolve, ResolveAllListsParentsFirstThenOwnInBindingOrder) {
    auto journal = std::make_shared<Journal>();
    di::Container project;
    project.BindInstance(journal);
    project.Bind<RecorderN<1>>().To<ditest::Recorder>().FromMethod(MakeRecorder<1>("p1"));
    project.Bind<RecorderN<2>>().To<ditest::Recorder>().FromMethod(MakeRecorder<2>("p2"));
    auto scene = project.CreateChild();
    scene->Bind<RecorderN<3>>().To<ditest::Recorder>().FromMethod(MakeRecorder<3>("s1"));

    auto all = scene->ResolveAll<ditest::Recorder>();
    // Nothing was created by binding; this one call built all three, the parent's before the
    // child's own.
    EXPECT_THAT(journal->lines, ElementsAre("new p1", "new p2", "new s1"));
    EXPECT_EQ(all.size(), 3u);
    EXPECT_EQ(project.ResolveAll<ditest::Recorder>().size(), 2u);
    // No binding gives an empty list here, where Resolve would throw.
    EXPECT_TRUE(project.ResolveAll<IGreeter>().empty());
}

TEST(Resolve, ChildContainersResolveUpwardsAndShadowTheirParent) {
    di::Container project;
    auto projectClock = std::make_shared<Clock>();
    project.BindInstance(projectClock);
    project.BindInterfacesTo<GreetingCounter>().AsSingle();
    auto scene = project.CreateChild();
    auto sceneClock = std::make_shared<Clock>();
    scene->BindInstance(sceneClock);
    // Bound in the child, so its dependencies are looked up from there: the clock comes from the
    // scene, which hides the project's, and the greeter is found in the parent.
    scene->Bind<Greeting>().AsSingle();

    EXPECT_EQ(scene->parent(), &project);
    EXPECT_EQ(scene->Resolve<Clock>(), sceneClock);
    EXPECT_EQ(scene->Resolve<Greeting>()->greeter, project.Resolve<IGreeter>());
    EXPECT_EQ(scene->Resolve<Greeting>()->clock, sceneClock);
    EXPECT_EQ(project.TryResolve<Greeting>(), nullptr);
}

TEST(Resolve, DisposingAChildLeavesTheParentAndDisposingTheParentEndsChildrenFirst) {
    auto journal = std::make_shared<Journal>();
    platform::FrameLoop loop;
    di::Container project;
    project.BindInstance(journal);
    project.BindInterfacesAndSelfTo<RecorderN<1>>().FromMethod(MakeRecorder<1>("project")).AsSingle();
    project.Start(loop);

    auto scene = project.CreateChild();
    scene->BindInterfacesTo<RecorderN<2>>().AsSingle().FromMethod([](di::Resolver& r) {
        // Uses the parent's service while being built. That instance still belongs to the project,
        // so disposing the scene must not dispose it.
        r.Resolve<RecorderN<1>>();
        return MakeRecorder<2>("scene-a")(r);
    });
    scene->BindInterfacesTo<RecorderN<3>>().FromMethod(MakeRecorder<3>("scene-b")).AsSingle();
    scene->Start(loop);
    loop.Step(1);
    EXPECT_THAT(journal->Starting("tick"), ElementsAre("tick project", "tick scene-a", "tick scene-b"));

    scene->Dispose();
    EXPECT_THAT(journal->Starting("dispose"), ElementsAre("dispose scene-b", "dispose scene-a"));
    EXPECT_NE(project.Resolve<RecorderN<1>>(), nullptr);

    auto nextScene = project.CreateChild();
    nextScene->BindInterfacesTo<RecorderN<4>>().FromMethod(MakeRecorder<4>("next-scene")).AsSingle();
    nextScene->Start(loop);
    journal->lines.clear();
    project.Dispose();
    // The child goes first because its services may still be using the parent's.
    EXPECT_THAT(journal->lines, ElementsAre("dispose next-scene", "dispose project"));
    // The test's own pointer keeps the child object alive, so its state can be read after the
    // parent has ended it.
    EXPECT_TRUE(nextScene->disposed());
}

TEST(Resolve, ChildOutlivingItsParentNoLongerResolvesThroughIt) {
    // Held by pointer so that the parent can be destroyed while the child lives on.
    auto project = std::make_unique<di::Container>();
    project->BindInstance(std::make_shared<Clock>());
    auto scene = project->CreateChild();
    project.reset();
    // The link is cleared rather than left dangling, and the lookup below then fails with an
    // ordinary ResolveError.
    EXPECT_EQ(scene->parent(), nullptr);
    EXPECT_THROW(scene->Resolve<Clock>(), di::ResolveError);
}

TEST(Resolve, FactoriesMakeANewInjectedObjectEachCall) {
    di::Container container;
    container.BindInstance(std::make_shared<Clock>());
    container.BindInterfacesTo<GreetingCounter>().AsSingle();
    container.BindFactory<Greeting>();
    // The argument types are part of the factory's contract, so this stands beside the factory
    // without arguments instead of clashing with it.
    container.BindFactory<Greeting, std::string>();
    int made = 0;
    // A custom creation function takes the place of Create, which Clock lacks. The counter is
    // captured by reference and counts the calls.
    container.BindFactory<Clock, int>([&made](di::Resolver&, int now) {
        ++made;
        auto clock = std::make_shared<Clock>();
        clock->now = now;
        return clock;
    });

    auto factory = container.Resolve<di::Factory<Greeting>>();
    auto first = factory->Create();
    auto second = factory->Create();
    EXPECT_NE(first, second);
    // The object is new for each call, but its dependencies are still the container's shared
    // instances.
    EXPECT_EQ(first->greeter, container.Resolve<IGreeter>());
    auto withTopic = container.Resolve<di::Factory<Greeting, std::string>>();
    EXPECT_EQ(withTopic->Create("weather")->topic, "weather");
    auto clocks = container.Resolve<di::Factory<Clock, int>>();
    EXPECT_EQ(clocks->Create(3)->now, 3);
    EXPECT_EQ(clocks->Create(4)->now, 4);
    // One for each Create call; resolving the factory makes no clock.
    EXPECT_EQ(made, 2);
}

struct SceneObject {
    // Found by its name and signature; SceneObject derives from nothing.
    void Construct(di::Resolver& r) {
        greeter = r.Resolve<IGreeter>();
        ++constructed;
    }
    std::shared_ptr<IGreeter> greeter;
    int constructed = 0;
};

TEST(Resolve, InjectCallsTheConstructMethodOfAnExistingObject) {
    di::Container project;
    project.BindInterfacesTo<GreetingCounter>().AsSingle();
    auto scene = project.CreateChild();
    // An object on the stack that was never bound: the container fills it in without creating or
    // owning it.
    SceneObject object;
    scene->Inject(object);
    EXPECT_EQ(object.constructed, 1);
    EXPECT_EQ(object.greeter, project.Resolve<IGreeter>());
}

} // namespace
