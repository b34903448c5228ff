/*
 * Checks how a StepControllerFactory picks a controller for a step record and what a controller
 * does with its callbacks and the input gate. A registry maps record kinds to controllers in rank
 * order; the factory asks it for a match and builds the controller from the current container.
 * FactoryWorld ties these together around a recording gate, so a test can read back the input
 * switches a step made. The small kinds and controllers defined midway exist to make the choice
 * visible: their type names or the service they hold tell which path was taken.
 */
#include "StoryWorld.h"

#include "story/controllers/UnknownStepController.h"
#include "story/engine/UnknownStepData.h"
#include "story/steps/MessengerStepData.h"

#include <gtest/gtest.h>

using namespace storytest;
using Story::EAlterAction;
using Story::EInputType;
using Story::StepCondition;
using Story::StepControllers::IStepController;
using Story::StepControllers::StepControllerRegistry;

namespace {

// Members are destroyed in reverse order, so the factory goes before the container it was given,
// and the container before the loop it was started on. Keep that order when adding members.
struct FactoryWorld {
    platform::FrameLoop loop;
    std::shared_ptr<RecordingGate> gate = std::make_shared<RecordingGate>();
    di::Container container;
    std::unique_ptr<Story::StepControllers::StepControllerFactory> factory;

    explicit FactoryWorld(StepControllerRegistry registry = TestRegistry()) {
        // Cast to the interface first, so the gate is bound as the interaction blocker service
        // that controllers ask for and not as RecordingGate.
        container.BindInstance(std::static_pointer_cast<Core::Input::IInteractionBlockerService>(gate));
        container.Start(loop);
        factory = std::make_unique<Story::StepControllers::StepControllerFactory>(container, std::move(registry));
    }
};

} // namespace

TEST(StepController, BaseStepClosesInputThenAppliesItsConditionAndCompletes) {
    struct Case {
        const char* name;
        std::optional<StepCondition> condition;
        EInputGroupState ui;
        EInputGroupState nonUi;
    };
    // An empty rule list behaves like no condition and opens both groups. As soon as there is a
    // rule, just the named groups change: in the third case both groups start closed, Unblock on
    // EventSystem opens Ui, and NonUi stays Disabled. The fourth case names the closed group
    // explicitly and ends in the same state.
    const Case cases[] = {
        {"no condition opens both", std::nullopt, EInputGroupState::Enabled, EInputGroupState::Enabled},
        {"empty rules open both", StepCondition{}, EInputGroupState::Enabled, EInputGroupState::Enabled},
        {"a rule for the UI only leaves the world closed",
         StepCondition{Story::SceneName::BaseScene, {{EInputType::EventSystem, EAlterAction::Unblock}}},
         EInputGroupState::Enabled, EInputGroupState::Disabled},
        {"block the world, open the UI",
         StepCondition{Story::SceneName::BaseScene,
                       {{EInputType::Interaction, EAlterAction::Block}, {EInputType::EventSystem, EAlterAction::Unblock}}},
         EInputGroupState::Enabled, EInputGroupState::Disabled},
    };
    for (const Case& c : cases) {
        FactoryWorld world;
        auto step = Base(c.condition);
        step->id = "intro_0";
        auto controller = world.factory->CreateController(step);
        EXPECT_EQ(controller->typeName(), "StepController") << c.name;
        int completed = 0, prepared = 0, cached = 0;
        // The callbacks run inside this call, in a base step that has nothing to wait for, which
        // is why the counters can be read straight after it.
        controller->RunExecution([&] { ++completed; }, [&] { ++prepared; }, [&] { ++cached; });
        EXPECT_EQ(completed, 1) << c.name;
        EXPECT_EQ(prepared, 1) << c.name;
        EXPECT_EQ(cached, 1) << c.name;
        ASSERT_GE(world.gate->calls.size(), 2u) << c.name;
        // The source text carries the controller's type name and the step id, hence the id set
        // above. The first two calls are the closing of input; what the condition opens comes
        // after them.
        EXPECT_EQ(world.gate->calls[0].source, "step[StepController. stepId: intro_0].BlockAnyInput()");
        EXPECT_EQ(world.gate->calls[0].state, EInputGroupState::Disabled);
        EXPECT_EQ(world.gate->calls[1].state, EInputGroupState::Disabled);
        EXPECT_EQ(world.gate->current[EInputGroup::Ui], c.ui) << c.name;
        EXPECT_EQ(world.gate->current[EInputGroup::NonUi], c.nonUi) << c.name;
        // Completing doesn't end execution by itself: the controller counts as executing until it
        // is disposed.
        EXPECT_TRUE(controller->isExecuting());
        controller->Dispose();
        EXPECT_FALSE(controller->isExecuting());
        EXPECT_EQ(world.gate->current[EInputGroup::NonUi], c.nonUi) << "disposal leaves the gate as it was";
    }
}

// Unlike a base step, an unknown one never closes the input gate and is no longer executing once
// it has completed. It gives the completion callback so that a chapter isn't stuck on it.
TEST(StepController, UnknownStepCompletesAtOnceWithoutTouchingInputOrTheReadyCallback) {
    FactoryWorld world;
    auto controller = world.factory->CreateController(std::make_shared<Story::StepControllers::Data::UnknownStepData>("Nope"));
    EXPECT_EQ(controller->typeName(), "UnknownStepController");
    int completed = 0, prepared = 0;
    controller->RunExecution([&] { ++completed; }, [&] { ++prepared; });
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(prepared, 0);
    EXPECT_TRUE(world.gate->calls.empty());
    EXPECT_FALSE(controller->isExecuting());
}

// The record's kind is checked when it is handed over, before anything runs. The message gives the
// expected and the actual full name, so both kinds' FULL_NAME values are part of what is tested.
TEST(StepController, SetupRefusesARecordOfAnotherKind) {
    HeldStepController controller;
    try {
        controller.Setup(Base());
        FAIL() << "expected invalid_argument";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Expected Tests.HeldStepData but got Orchardy.Scripts.Story.StepControllers.Data.StepData");
    }
}

TEST(StepController, AFailureAfterRunExecutionGoesToTheFailureCallback) {
    FactoryWorld world;
    auto controller = world.factory->CreateController(Held());
    std::string failure;
    // RunExecution has already returned when the step breaks, so there is no caller to throw to.
    // The error travels as an exception_ptr and is rethrown here to read its text.
    controller->RunExecution([] {}, {}, {}, [&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            failure = ex.what();
        }
    });
    // The cast relies on the test registry giving a HeldStepController for a record made by
    // Held().
    static_cast<HeldStepController&>(*controller).FailLater();
    EXPECT_EQ(failure, "held step broke");
}

namespace {
class BaseKindData : public StepData {
public:
    static constexpr const char* FULL_NAME = "Tests.BaseKindData";
    std::shared_ptr<StepData> Clone() const override { return std::make_shared<BaseKindData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};
// A record of this kind is also a BaseKindData, so the controller of either kind would accept it.
// That makes the order of testing matter.
class DerivedKindData final : public BaseKindData {
public:
    static constexpr const char* FULL_NAME = "Tests.DerivedKindData";
    std::shared_ptr<StepData> Clone() const override { return std::make_shared<DerivedKindData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};
// Reports the name of the data kind it was registered for as its own type name, so a test can tell
// from typeName() which registration won.
template <class T>
class NamedController final : public Story::StepControllers::StepController<T> {
public:
    std::string_view typeName() const override { return T::FULL_NAME; }
};

// Stands for a service only a loaded scene binds.
struct SceneOnlyService {
    int id = 0;
};
class SceneAwareController final : public Story::StepControllers::StepController<HeldStepData> {
public:
    // The service is looked up once, while the controller is being built, and stays null when the
    // container has none. The member therefore shows which container the factory used at that
    // moment.
    static std::shared_ptr<SceneAwareController> Create(di::Resolver& r) {
        auto controller = std::make_shared<SceneAwareController>();
        controller->service = r.TryResolve<SceneOnlyService>();
        return controller;
    }
    std::string_view typeName() const override { return "SceneAwareController"; }
    std::shared_ptr<SceneOnlyService> service;
};
} // namespace

TEST(StepControllerFactory, TestsKindsInRankOrderSoADerivedKindWinsOverItsBase) {
    StepControllerRegistry registry = StepControllerRegistry::WithKnownKinds();
    // The base kind is registered first but with the higher rank number. Rank 25 is tried before
    // 26, so a DerivedKindData meets its own controller first; with the ranks swapped it would be
    // caught by the base kind's.
    registry.Register<BaseKindData, NamedController<BaseKindData>>(26);
    registry.Register<DerivedKindData, NamedController<DerivedKindData>>(25);
    FactoryWorld world(std::move(registry));
    EXPECT_EQ(world.factory->CreateController(std::make_shared<DerivedKindData>())->typeName(), "Tests.DerivedKindData");
    EXPECT_EQ(world.factory->CreateController(std::make_shared<BaseKindData>())->typeName(), "Tests.BaseKindData");
    EXPECT_EQ(world.factory->CreateController(Base())->typeName(), "StepController") << "an exact base step";
}

TEST(StepControllerFactory, AKindWithoutAControllerIsReportedAndRefused) {
    FactoryWorld world;
    try {
        world.factory->CreateController(std::make_shared<Story::StepControllers::Data::MessengerStepData>());
        FAIL() << "expected invalid_argument";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(),
                     "Unsupported step data type: Orchardy.Scripts.Story.StepControllers.Data.MessengerStepData");
    }
    // A null record is refused with the same exception type, not passed on to the registry's
    // kinds.
    EXPECT_THROW(world.factory->CreateController(nullptr), std::invalid_argument);
}

TEST(StepControllerFactory, ARankTakenTwiceIsAWiringMistake) {
    StepControllerRegistry registry;
    registry.Register<BaseKindData, NamedController<BaseKindData>>(3);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_THROW((registry.Register<DerivedKindData, NamedController<DerivedKindData>>(3)), std::logic_error);
}

TEST(StepControllerFactory, ControllersComeFromTheSceneContainerWhileItLives) {
    StepControllerRegistry registry = StepControllerRegistry::WithKnownKinds();
    registry.Register<HeldStepData, SceneAwareController>(1);
    FactoryWorld world(std::move(registry));
    auto scene = std::shared_ptr<di::Container>(world.container.CreateChild());
    // Bound in the child container alone, so resolving from the project container finds nothing.
    // The id 7 shows that the controller got this very instance.
    scene->BindInstance(std::make_shared<SceneOnlyService>(SceneOnlyService{7}));
    scene->Start(world.loop);

    world.factory->OverrideDiContainer(scene);
    auto inScene = std::static_pointer_cast<SceneAwareController>(world.factory->CreateController(Held()));
    ASSERT_NE(inScene->service, nullptr);
    EXPECT_EQ(inScene->service->id, 7);

    // The scene is still alive here, so the null service comes from the reset and not from the
    // scene's end.
    world.factory->ResetDiContainer();
    EXPECT_EQ(std::static_pointer_cast<SceneAwareController>(world.factory->CreateController(Held()))->service, nullptr);

    world.factory->OverrideDiContainer(scene);
    // This drops the test's reference while the override is still set. The factory must not keep
    // the scene container alive, or the controller below would still find the service.
    scene.reset();
    EXPECT_EQ(std::static_pointer_cast<SceneAwareController>(world.factory->CreateController(Held()))->service, nullptr)
        << "a scene container that is gone falls back to the project container";
}
