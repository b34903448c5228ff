#pragma once
#include "story/controllers/StepController.h"
#include "story/steps/TowerStylingStepData.h"

#include <memory>

namespace di {
class Resolver;
}
namespace Orchardy::Scripts::Tower {
class ITowerService;
}

namespace Orchardy::Scripts::Tower {

// Asks the tower for a style of one cluster; ends when the tower calls back.
class TowerStylingStepController final : public Story::StepControllers::StepController<Story::StepControllers::Data::TowerStylingStepData> {
public:
    static constexpr const char* NAME = "TowerStylingStepController";
    static std::shared_ptr<TowerStylingStepController> Create(di::Resolver& resolver);
    explicit TowerStylingStepController(std::shared_ptr<ITowerService> towerService) : _towerService(std::move(towerService)) {}
    std::string_view typeName() const override { return NAME; }

protected:
    void Execute(Action onComplete) override;

private:
    std::shared_ptr<ITowerService> _towerService;
};

} // namespace Orchardy::Scripts::Tower
