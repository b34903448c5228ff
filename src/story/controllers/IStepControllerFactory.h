#pragma once
#include "story/controllers/IAdaptiveDiContainer.h"

#include <memory>

namespace Orchardy::Scripts::Story::StepControllers {

namespace Data {
class StepData;
}
class IStepController;

class IStepControllerFactory : public IAdaptiveDiContainer {
public:
    // A new controller, set up with the record. Throws std::invalid_argument
    // for a missing record or a kind without a controller (reported first).
    virtual std::shared_ptr<IStepController> CreateController(std::shared_ptr<const Data::StepData> stepData) = 0;
};

} // namespace Orchardy::Scripts::Story::StepControllers
