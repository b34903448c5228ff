/*
 * Checks when the container creates, initializes, ticks and disposes its services. Recorder
 * services write a line to a shared journal at each of these moments, and the tests compare the
 * lines with the expected sequence. Bindings come first, then Start hooks the container to the
 * frame loop, loop.Step drives the ticks and Dispose ends them. Where start-up lines would get in
 * the way, a test clears the journal before the part it checks.
 */
#include "Journal.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using ditest::Journal;
using ditest::MakeRecorder;
using ditest::RecorderN;
using testing::ElementsAre;

namespace {

class LifecycleTest : public testing::Test {
protected:
    // MakeRecorder resolves the Journal, so it has to be bound before a recorder can be built.
    void SetUp() override { container.BindInstance(journal); }
    std::vector<std::string> Lines(const std::string& prefix) const { return journal->Starting(prefix); }

    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    platform::FrameLoop loop;
    // Declared last and therefore destroyed first, while the loop and the journal still exist.
    di::Container container;
};

TEST_F(LifecycleTest, StartCreatesEverythingBeforeTheFirstInitializeAndInitializesInBindingOrder) {
    // The sentinel is bound first but must initialise after every other service.
    container.BindInterfacesAndSelfTo<RecorderN<0>>().FromMethod(MakeRecorder<0>("sentinel")).AsSingle().NonLazy()
        .WithExecutionOrder(std::numeric_limits<int>::max());
    // Not marked NonLazy, but its bound hooks make Start create it anyway, after the NonLazy
    // services.
    container.BindInterfacesAndSelfTo<RecorderN<1>>().FromMethod(MakeRecorder<1>("hooked-lazy")).AsSingle();
    container.BindInterfacesAndSelfTo<RecorderN<2>>().FromMethod(MakeRecorder<2>("a")).AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<RecorderN<3>>().FromMethod(MakeRecorder<3>("early")).AsSingle().NonLazy()
        .WithExecutionOrder(-1);
    container.Start(loop);

    // Creation ignores execution order: the NonLazy services come in binding order, then
    // hooked-lazy. Initialize goes by execution order, so -1 is first and the maximum last. The
    // two without an explicit order keep their binding order, which puts hooked-lazy before a
    // although it was created later.
    EXPECT_THAT(journal->lines,
                ElementsAre("new sentinel", "new a", "new early", "new hooked-lazy", "init early", "init hooked-lazy",
                            "init a", "init sentinel"));
}

TEST_F(LifecycleTest, LazyBindingWithoutHooksWaitsForItsFirstResolve) {
    struct Plain {
        explicit Plain(Journal& j) { j.Add("new plain"); }
    };
    container.Bind<Plain>().AsSingle().FromMethod([](di::Resolver& r) { return std::make_shared<Plain>(*r.Resolve<Journal>()); });
    // Self-only binding of a class with hooks wires none, so it stays lazy too.
    container.Bind<RecorderN<1>>().FromMethod(MakeRecorder<1>("self-only")).AsSingle();
    container.Start(loop);
    loop.Step(1);
    EXPECT_TRUE(journal->lines.empty());

    auto first = container.Resolve<Plain>();
    EXPECT_EQ(first, container.Resolve<Plain>());
    container.Resolve<RecorderN<1>>();
    loop.Step(1);
    container.Dispose();
    // The resolved recorder adds just its creation line: no init, tick or dispose, although its
    // class implements all of those hooks.
    EXPECT_THAT(journal->lines, ElementsAre("new plain", "new self-only"));
}

TEST_F(LifecycleTest, LazyDependencyIsCreatedWhileItsDependentIsBuilt) {
    struct Dependency {
        explicit Dependency(Journal& j) { j.Add("new dependency"); }
    };
    struct Dependent {
        Dependent(Journal& j, std::shared_ptr<Dependency> d) : dependency(std::move(d)) { j.Add("new dependent"); }
        std::shared_ptr<Dependency> dependency;
    };
    // Bound before the service it needs, which shows that binding order does not limit what a
    // creation method may resolve.
    container.Bind<Dependent>().AsSingle().NonLazy().FromMethod([](di::Resolver& r) {
        auto& j = *r.Resolve<Journal>();
        j.Add("building dependent");
        // The argument is evaluated before the constructor runs, so "new dependency" is written
        // between the two lines of the dependent.
        return std::make_shared<Dependent>(j, r.Resolve<Dependency>());
    });
    container.Bind<Dependency>().AsSingle().FromMethod(
        [](di::Resolver& r) { return std::make_shared<Dependency>(*r.Resolve<Journal>()); });
    container.Start(loop);

    EXPECT_THAT(journal->lines, ElementsAre("building dependent", "new dependency", "new dependent"));
    EXPECT_EQ(container.Resolve<Dependent>()->dependency, container.Resolve<Dependency>());
}

TEST_F(LifecycleTest, DisposeRunsInReverseOrderOfCreationNotOfBinding) {
    // The first service asks for the third while it is built, so the third
    // is created first.
    container.BindInterfacesTo<RecorderN<1>>().AsSingle().FromMethod([](di::Resolver& r) {
        r.Resolve<RecorderN<3>>();
        return MakeRecorder<1>("bound-first")(r);
    });
    container.BindInterfacesTo<RecorderN<2>>().FromMethod(MakeRecorder<2>("bound-second")).AsSingle();
    container.BindInterfacesAndSelfTo<RecorderN<3>>().FromMethod(MakeRecorder<3>("dependency")).AsSingle();
    // Without hooks in its binding this is never created, and disposal must not create it just to
    // dispose it; the check for "new" lines below covers that.
    container.Bind<RecorderN<4>>().FromMethod(MakeRecorder<4>("never-resolved")).AsSingle();
    container.Start(loop);
    journal->lines.clear();

    container.Dispose();
    container.Dispose(); // a second call is harmless
    // Creation ran dependency, bound-first, bound-second, and this is the exact reverse. A service
    // is thus disposed before the one it was built from.
    EXPECT_THAT(Lines("dispose"), ElementsAre("dispose bound-second", "dispose bound-first", "dispose dependency"));
    EXPECT_THAT(Lines("new"), testing::IsEmpty());
}

TEST_F(LifecycleTest, DisposeReleasesInstancesAndKeepsGoingWhenOneHookThrows) {
    struct Throwing : di::IDisposable {
        void Dispose() override { throw std::runtime_error("broken dispose"); }
    };
    container.BindInterfacesAndSelfTo<RecorderN<1>>().FromMethod(MakeRecorder<1>("first")).AsSingle();
    // Bound second and so disposed first; the dispose line of the other service proves that the
    // loop went on after the exception.
    container.BindInterfacesTo<Throwing>().AsSingle();
    container.Start(loop);
    // Weak, so the test does not itself keep the instance alive and expired() shows whether the
    // container let go of it.
    std::weak_ptr<RecorderN<1>> first = container.Resolve<RecorderN<1>>();
    // The error is expected, so it is kept off stderr but still lands in the recent lines.
    // Clearing those first prevents a match with an older message.
    platform::Log::SetStderrEnabled(false);
    platform::Log::ClearRecent();

    container.Dispose();
    platform::Log::SetStderrEnabled(true);
    EXPECT_THAT(Lines("dispose"), ElementsAre("dispose first"));
    EXPECT_TRUE(first.expired());
    EXPECT_THAT(platform::Log::RecentLines(), testing::Contains(testing::HasSubstr("broken dispose")));
}

TEST_F(LifecycleTest, TicksRunEachFrameInUpdateThenLateUpdateByOrderUntilDisposed) {
    container.BindInterfacesTo<RecorderN<1>>().FromMethod(MakeRecorder<1>("b")).AsSingle();
    container.BindInterfacesTo<RecorderN<2>>().FromMethod(MakeRecorder<2>("first")).AsSingle().WithExecutionOrder(-5);
    container.BindInterfacesTo<RecorderN<3>>().FromMethod(MakeRecorder<3>("c")).AsSingle();
    // Added before Start but with order 1, so it runs after the container's ticks within the same
    // Update phase.
    auto otherPhase = loop.Add(platform::FramePhase::Update, [this] { journal->Add("tick other-system"); }, 1);
    container.Start(loop);
    journal->lines.clear();

    loop.Step(2);
    // Two frames of seven lines each. The whole Update phase, including the outside callback, ends
    // before any LateTick, and order -5 moves "first" ahead of the earlier bound b.
    EXPECT_THAT(journal->lines, ElementsAre("tick first", "tick b", "tick c", "tick other-system", "late first", "late b",
                                            "late c", "tick first", "tick b", "tick c", "tick other-system",
                                            "late first", "late b", "late c"));

    container.Dispose();
    journal->lines.clear();
    loop.Step(1);
    // The outside callback still runs, so the loop itself works and only the container's ticks
    // have gone.
    EXPECT_THAT(journal->lines, ElementsAre("tick other-system"));
}

TEST_F(LifecycleTest, ATickThatThrowsIsLoggedAndTheOthersStillTick) {
    struct Failing : di::ITickable {
        void Tick() override { throw std::runtime_error("tick failed"); }
    };
    // Bound first so that it throws before the recorder's turn in the same frame.
    container.BindInterfacesTo<Failing>().AsSingle();
    container.BindInterfacesTo<RecorderN<1>>().FromMethod(MakeRecorder<1>("after")).AsSingle();
    container.Start(loop);
    platform::Log::SetStderrEnabled(false);
    platform::Log::ClearRecent();
    loop.Step(1);
    platform::Log::SetStderrEnabled(true);
    EXPECT_THAT(Lines("tick"), ElementsAre("tick after"));
    EXPECT_THAT(platform::Log::RecentLines(), testing::Contains(testing::HasSubstr("tick failed")));
}

TEST_F(LifecycleTest, ATickMayDisposeItsOwnContainer) {
    struct Closer : di::ITickable {
        // A raw pointer, since the container is a fixture member and is not owned by the services
        // it holds.
        di::Container* owner = nullptr;
        void Tick() override { owner->Dispose(); }
    };
    auto closer = std::make_shared<Closer>();
    closer->owner = &container;
    container.BindInterfacesTo<Closer>().FromInstance(closer);
    container.BindInterfacesTo<RecorderN<1>>().FromMethod(MakeRecorder<1>("later")).AsSingle();
    container.Start(loop);
    loop.Step(2);
    EXPECT_TRUE(container.disposed());
    // The container is disposed in the middle of the first frame, so the recorder whose turn came
    // next must be skipped there as well as in the second frame.
    EXPECT_THAT(Lines("tick"), testing::IsEmpty());
    // Closer does not implement IDisposable, so it leaves no line.
    EXPECT_THAT(Lines("dispose"), ElementsAre("dispose later"));
}

TEST_F(LifecycleTest, StartingTwiceOrBindingAfterStartIsAnError) {
    container.Start(loop);
    EXPECT_THROW(container.Start(loop), std::logic_error);
    // Bind itself throws, before any further option can be chained.
    EXPECT_THROW(container.Bind<RecorderN<1>>(), std::logic_error);
}

} // namespace
