#pragma once
#include "story/controllers/IStepControllerFactory.h"
#include "story/controllers/StepControllerRegistry.h"

#include "platform/di/Interfaces.h"

#include <memory>

namespace Orchardy::Scripts::Story::StepControllers {

// Picks the controller of a step's kind and creates it through the scene's
// container while a scene has pointed the factory at it, else through the
// project container, so controllers receive the services of the loaded scene.
class StepControllerFactory final : public IStepControllerFactory {
public:
    using Interfaces = di::Interfaces<IStepControllerFactory, IAdaptiveDiContainer>;

    // `container` outlives the factory (it is the container that owns it).
    StepControllerFactory(di::Resolver& container, StepControllerRegistry registry);

    std::shared_ptr<IStepController> CreateController(std::shared_ptr<const Data::StepData> stepData) override;
    void OverrideDiContainer(std::weak_ptr<di::Resolver> container) override { _overrideContainer = std::move(container); }
    void ResetDiContainer() override { _overrideContainer.reset(); }

private:
    std::shared_ptr<IStepController> Create(const std::shared_ptr<const Data::StepData>& stepData);

    di::Resolver& _container;
    std::weak_ptr<di::Resolver> _overrideContainer;
    StepControllerRegistry _registry;
};

} // namespace Orchardy::Scripts::Story::StepControllers
