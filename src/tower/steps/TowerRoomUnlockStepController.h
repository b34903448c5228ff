#pragma once
#include "story/controllers/StepController.h"
#include "story/steps/TowerRoomUnlockStepData.h"

#include <memory>

namespace di {
class Resolver;
}
namespace Orchardy::Scripts::Tower {
class ITowerService;
}

namespace Orchardy::Scripts::Tower {

// Asks the tower to unlock a room; a room already open ends the step at
// once, an unknown one holds it (the tower logs why).
class TowerRoomUnlockStepController final : public Story::StepControllers::StepController<Story::StepControllers::Data::TowerRoomUnlockStepData> {
public:
    static constexpr const char* NAME = "TowerRoomUnlockStepController";
    static std::shared_ptr<TowerRoomUnlockStepController> Create(di::Resolver& resolver);
    explicit TowerRoomUnlockStepController(std::shared_ptr<ITowerService> towerService) : _towerService(std::move(towerService)) {}
    std::string_view typeName() const override { return NAME; }

protected:
    void Execute(Action onComplete) override;

private:
    std::shared_ptr<ITowerService> _towerService;
};

} // namespace Orchardy::Scripts::Tower
