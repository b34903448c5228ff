#pragma once
#include "story/controllers/StepController.h"
#include "story/steps/TowerCameraFocusStepData.h"

#include <memory>

namespace di {
class Resolver;
}
namespace platform::scene {
class SceneManager;
}
namespace Orchardy::Scripts::Tower {
class TowerCameraController;
}

namespace Orchardy::Scripts::Tower {

// Moves the tower camera onto a named scene object. A missing camera or
// target is reported and the step ends without a move.
class TowerCameraFocusStepController final : public Story::StepControllers::StepController<Story::StepControllers::Data::TowerCameraFocusStepData> {
public:
    static constexpr const char* NAME = "TowerCameraFocusStepController";
    static std::shared_ptr<TowerCameraFocusStepController> Create(di::Resolver& resolver);
    explicit TowerCameraFocusStepController(std::shared_ptr<platform::scene::SceneManager> scenes) : _scenes(std::move(scenes)) {}
    std::string_view typeName() const override { return NAME; }

protected:
    void PrepareExecution(Action onPrepared) override;
    void Execute(Action onComplete) override;

private:
    std::shared_ptr<platform::scene::SceneManager> _scenes;
    TowerCameraController* _cameraController = nullptr;
};

} // namespace Orchardy::Scripts::Tower
