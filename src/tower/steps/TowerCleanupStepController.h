#pragma once
#include "story/controllers/StepController.h"
#include "story/steps/TowerCleanupStepData.h"

#include <memory>

namespace di {
class Resolver;
}
namespace Orchardy::Scripts::Tower {
class ITowerService;
}

namespace Orchardy::Scripts::Tower {

// Asks the tower to clean clusters of a room up; ends when the tower calls back.
class TowerCleanupStepController final : public Story::StepControllers::StepController<Story::StepControllers::Data::TowerCleanupStepData> {
public:
    static constexpr const char* NAME = "TowerCleanupStepController";
    static std::shared_ptr<TowerCleanupStepController> Create(di::Resolver& resolver);
    explicit TowerCleanupStepController(std::shared_ptr<ITowerService> towerService) : _towerService(std::move(towerService)) {}
    std::string_view typeName() const override { return NAME; }

protected:
    void Execute(Action onComplete) override;

private:
    std::shared_ptr<ITowerService> _towerService;
};

} // namespace Orchardy::Scripts::Tower
