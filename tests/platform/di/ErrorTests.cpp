/*
 * Checks that wiring mistakes in the container raise di::ResolveError with a message naming the
 * types and the path that led to them. Small types with deliberate gaps or cycles are bound by a
 * table of cases; one parameterized test runs each case's bind, captures the message from its act
 * and looks for the expected fragments. Two further tests check that a container still works after
 * a failed creation, and that several bindings for one contract are accepted by ResolveAll alone.
 */
#include "platform/di/Container.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using testing::AllOf;
using testing::HasSubstr;

namespace {

// Left unbound in the table, so building Top fails two levels down and the message has a chain to
// show: Top, NeedsMissing, IMissing.
struct IMissing {
    virtual ~IMissing() = default;
};
struct NeedsMissing {
    static std::shared_ptr<NeedsMissing> Create(di::Resolver& r) {
        r.Resolve<IMissing>();
        return std::make_shared<NeedsMissing>();
    }
};
struct Top {
    static std::shared_ptr<Top> Create(di::Resolver& r) {
        r.Resolve<NeedsMissing>();
        return std::make_shared<Top>();
    }
};

struct CycleB;
struct CycleA {
    // Defined after CycleB, because the body resolves a type that is only forward declared at this
    // point.
    static std::shared_ptr<CycleA> Create(di::Resolver& r);
};
struct CycleB {
    static std::shared_ptr<CycleB> Create(di::Resolver& r) {
        r.Resolve<CycleA>();
        return std::make_shared<CycleB>();
    }
};
std::shared_ptr<CycleA> CycleA::Create(di::Resolver& r) {
    r.Resolve<CycleB>();
    return std::make_shared<CycleA>();
}

struct IShared {
    virtual ~IShared() = default;
};
struct FirstImpl : IShared {};
struct SecondImpl : IShared {};

// Has neither a default constructor nor a Create function, so a plain binding gives the container
// nothing to call.
struct NoWayToBuild {
    explicit NoWayToBuild(int) {}
};

// Without a ResolveError it returns a marker text, so the substring checks fail readably instead
// of passing. Other exception types go through to the test framework.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const di::ResolveError& e) {
        return e.what();
    }
    return "<no ResolveError>";
}

// The bind step runs outside the capture, so an exception there fails the test directly; the error
// under test has to come from act.
struct ErrorCase {
    const char* name;
    std::function<void(di::Container&)> bind;
    std::function<void(di::Container&)> act;
    std::vector<std::string> mentions;
};

// Keeps the test's listed name to the case name instead of a byte dump.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class WiringErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(WiringErrors, NameTheTypesAndTheChain) {
    const auto& c = GetParam();
    di::Container container;
    c.bind(container);
    const std::string message = MessageOf([&] { c.act(container); });
    for (const auto& expected : c.mentions) EXPECT_THAT(message, HasSubstr(expected)) << c.name;
}

// The expected texts spell out the unnamed namespace in front of type names, so moving these types
// into a named one changes what must be matched.
INSTANTIATE_TEST_SUITE_P(
    Container, WiringErrors,
    testing::Values(
        ErrorCase{"missing",
                  [](di::Container& c) {
                      c.Bind<Top>().AsSingle();
                      c.Bind<NeedsMissing>().AsSingle();
                  },
                  [](di::Container& c) { c.Resolve<Top>(); },
                  {"no binding for '(anonymous namespace)::IMissing'", "Top -> ", "NeedsMissing -> ", "-> (anonymous namespace)::IMissing)"}},
        ErrorCase{"cycle",
                  [](di::Container& c) {
                      // The chain begins at the requested type and ends where it meets that type
                      // again: CycleA, CycleB, CycleA.
                      c.Bind<CycleA>().AsSingle();
                      c.Bind<CycleB>().AsSingle();
                  },
                  [](di::Container& c) { c.Resolve<CycleA>(); },
                  {"dependency cycle", "CycleA -> (anonymous namespace)::CycleB -> (anonymous namespace)::CycleA"}},
        ErrorCase{"cycle found at start",
                  [](di::Container& c) {
                      c.Bind<CycleA>().AsSingle();
                      // Only CycleB is marked NonLazy, so Start enters the cycle there and the
                      // expected chain is rotated to CycleB, CycleA, CycleB.
                      c.Bind<CycleB>().AsSingle().NonLazy();
                  },
                  [](di::Container& c) { c.Start(); },
                  {"dependency cycle", "CycleB -> (anonymous namespace)::CycleA -> (anonymous namespace)::CycleB"}},
        ErrorCase{"two bindings for Resolve",
                  [](di::Container& c) {
                      c.Bind<FirstImpl>().To<IShared>().AsSingle();
                      c.Bind<SecondImpl>().To<IShared>().AsSingle();
                  },
                  [](di::Container& c) { c.Resolve<IShared>(); },
                  {"'(anonymous namespace)::IShared' is bound 2 times", "FirstImpl", "SecondImpl"}},
        ErrorCase{"method returns nothing",
                  [](di::Container& c) {
                      c.Bind<FirstImpl>().FromMethod([](di::Resolver&) { return std::shared_ptr<FirstImpl>(); });
                  },
                  [](di::Container& c) { c.Resolve<FirstImpl>(); },
                  {"creation method of '(anonymous namespace)::FirstImpl' returned nothing"}},
        ErrorCase{"no way to create, found at start even when lazy",
                  [](di::Container& c) { c.Bind<NoWayToBuild>().AsSingle(); },
                  [](di::Container& c) { c.Start(); },
                  {"no way to create '(anonymous namespace)::NoWayToBuild'"}},
        ErrorCase{"disposed",
                  [](di::Container& c) { c.Bind<FirstImpl>().AsSingle(); },
                  [](di::Container& c) {
                      // After disposal even TryResolve throws instead of returning null.
                      c.Dispose();
                      c.TryResolve<FirstImpl>();
                  },
                  {"disposed container"}}),
    [](const testing::TestParamInfo<ErrorCase>& info) {
        std::string name = info.param.name;
        // GoogleTest accepts only letters, digits and underscores here, so "cycle found at start"
        // becomes "cycle_found_at_start". Names must also stay unique after this, so two cases may
        // not differ in punctuation alone.
        for (auto& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(WiringErrorsAfterwards, AFailedCreationLeavesTheContainerUsable) {
    di::Container container;
    container.Bind<Top>().AsSingle();
    container.Bind<NeedsMissing>().AsSingle();
    EXPECT_THROW(container.Resolve<Top>(), di::ResolveError);
    // Binding is still allowed because the container has not been started.
    container.Bind<IMissing>().FromInstance(std::make_shared<IMissing>());
    // Would fail if the first attempt had left Top cached or marked as being built.
    EXPECT_NE(container.Resolve<Top>(), nullptr);
    // A second failure must not report the first one's chain.
    EXPECT_THAT(MessageOf([&] { container.Resolve<IShared>(); }),
                AllOf(HasSubstr("no binding"), testing::Not(HasSubstr("Top"))));
}

TEST(WiringErrorsAfterwards, ResolveAllAcceptsWhatResolveRejects) {
    di::Container container;
    container.Bind<FirstImpl>().To<IShared>().AsSingle();
    container.Bind<SecondImpl>().To<IShared>().AsSingle();
    EXPECT_THROW(container.Resolve<IShared>(), di::ResolveError);
    // TryResolve returns null for an absent binding, but an ambiguous one is still an error.
    EXPECT_THROW(container.TryResolve<IShared>(), di::ResolveError);
    EXPECT_EQ(container.ResolveAll<IShared>().size(), 2u);
}

} // namespace
