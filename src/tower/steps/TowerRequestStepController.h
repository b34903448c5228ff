#pragma once
#include "story/controllers/StepController.h"

#include "tower/model/ITowerService.h"

#include "platform/di/Resolver.h"

#include <memory>

namespace Orchardy::Scripts::Tower {

// A step that hands its work to the tower service as a request and ends when
// the tower calls the request back. TSelf is the kind's controller.
template <class TSelf, class TData>
class TowerRequestStepController : public Story::StepControllers::StepController<TData> {
public:
    static std::shared_ptr<TSelf> Create(di::Resolver& resolver) {
        return std::make_shared<TSelf>(resolver.Resolve<ITowerService>());
    }
    explicit TowerRequestStepController(std::shared_ptr<ITowerService> towerService) : _towerService(std::move(towerService)) {}

protected:
    std::shared_ptr<ITowerService> _towerService;
};

} // namespace Orchardy::Scripts::Tower
