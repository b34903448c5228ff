/*
 * Turns a step record into a controller ready to run: the registry picks the entry for the
 * record's kind, the entry's creator builds the controller from a container, and Setup then hands
 * it the record.
 */
#include "story/controllers/StepControllerFactory.h"

#include "story/controllers/IStepController.h"
#include "story/engine/StepData.h"

#include "core/reporting/DebugExtension.h"

#include "platform/di/Resolver.h"

#include <stdexcept>

namespace Orchardy::Scripts::Story::StepControllers {

StepControllerFactory::StepControllerFactory(di::Resolver& container, StepControllerRegistry registry)
    : _container(container), _registry(std::move(registry)) {}

std::shared_ptr<IStepController> StepControllerFactory::CreateController(std::shared_ptr<const Data::StepData> stepData) {
    // Stands outside the try, so a null record throws without being reported.
    if (!stepData) throw std::invalid_argument("step data must be given to create a step controller");
    try {
        return Create(stepData);
    } catch (const std::exception& e) {
        Core::DebugExtension::ReportException(e);
        throw;
    }
}

std::shared_ptr<IStepController> StepControllerFactory::Create(const std::shared_ptr<const Data::StepData>& stepData) {
    const StepControllerRegistry::Entry* entry = _registry.Find(*stepData);
    if (!entry) throw std::invalid_argument("Unsupported step data type: " + std::string(stepData->fullName()));
    // The lock holds the scene's container until this function returns. Once that container is
    // gone the lock gives null, and the project container serves even if ResetDiContainer was not
    // called.
    std::shared_ptr<di::Resolver> scene = _overrideContainer.lock();
    std::shared_ptr<IStepController> controller = entry->create(scene ? *scene : _container);
    if (!controller) throw std::logic_error("no step controller was made for " + std::string(stepData->fullName()));
    controller->Setup(stepData);
    return controller;
}

} // namespace Orchardy::Scripts::Story::StepControllers
