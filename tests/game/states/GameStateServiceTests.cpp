/*
 * Checks how GameStateService moves from one state to the next. RecordingState writes each
 * lifecycle call into a journal owned by the test, so one comparison covers both which calls ran
 * and in what order. The container passed to the service is also what a state resolves from while
 * it is constructed.
 */
#include "game/states/EmptyGameState.h"
#include "game/states/GameStateService.h"
#include "platform/di/Container.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orchardy::Scripts::Core::States;

namespace {

// Bound in the container so that a state can prove, by resolving it, that Construct got a resolver
// that reaches that container.
struct Marker {};

class RecordingState final : public IGameState {
public:
    RecordingState(std::vector<std::string>& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    void Construct(di::Resolver& resolver) override {
        injected = resolver.TryResolve<Marker>() != nullptr;
        _journal.push_back(_name + ".Construct");
    }
    void OnEnter() override { _journal.push_back(_name + ".OnEnter"); }
    void OnExit() override { _journal.push_back(_name + ".OnExit"); }
    bool injected = false;

private:
    std::vector<std::string>& _journal;
    std::string _name;
};

} // namespace

TEST(GameStateService, StartsEmptyAndChangesByExitInjectEnter) {
    di::Container container;
    container.BindInstance(std::make_shared<Marker>());
    GameStateService service(container);
    // current() holds an EmptyGameState before the first change, so callers get an object and not
    // null.
    EXPECT_NE(dynamic_cast<EmptyGameState*>(service.current().get()), nullptr);

    std::vector<std::string> journal;
    auto first = std::make_shared<RecordingState>(journal, "first");
    auto second = std::make_shared<RecordingState>(journal, "second");
    EXPECT_EQ(service.ChangeState(first), first);
    EXPECT_EQ(service.ChangeState(second), second);

    // The first state has left before the second is constructed, so the two never overlap.
    EXPECT_EQ(journal, (std::vector<std::string>{"first.Construct", "first.OnEnter", "first.OnExit", "second.Construct",
                                                 "second.OnEnter"}));
    EXPECT_TRUE(second->injected);
}

TEST(GameStateService, TheCurrentStateAgainOrNoStateChangesNothing) {
    di::Container container;
    GameStateService service(container);
    std::vector<std::string> journal;
    auto state = std::make_shared<RecordingState>(journal, "state");
    service.ChangeState(state);
    journal.clear();

    // Both calls return the state already held, and the journal cleared above stays empty: no
    // exit, no second Construct.
    EXPECT_EQ(service.ChangeState(state), state);
    EXPECT_EQ(service.ChangeState(nullptr), state);
    EXPECT_TRUE(journal.empty());
}
