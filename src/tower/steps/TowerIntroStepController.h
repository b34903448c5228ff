#pragma once
#include "story/controllers/StepController.h"
#include "story/steps/TowerIntroStepData.h"

#include <memory>

namespace di {
class Resolver;
}
namespace platform::scene {
class SceneManager;
}
namespace Orchardy::Scripts::Tower {
class ITowerSceneView;
}

namespace Orchardy::Scripts::Tower {

// Plays the tower's intro. Where no tower view stands the intro cannot
// play: the failure is reported and the step holds.
class TowerIntroStepController final : public Story::StepControllers::StepController<Story::StepControllers::Data::TowerIntroStepData> {
public:
    static constexpr const char* NAME = "TowerIntroStepController";
    static std::shared_ptr<TowerIntroStepController> Create(di::Resolver& resolver);
    explicit TowerIntroStepController(std::shared_ptr<platform::scene::SceneManager> scenes) : _scenes(std::move(scenes)) {}
    std::string_view typeName() const override { return NAME; }

protected:
    void PrepareExecution(Action onPrepared) override;
    void Execute(Action onComplete) override;

private:
    std::shared_ptr<platform::scene::SceneManager> _scenes;
    ITowerSceneView* _towerView = nullptr;
};

} // namespace Orchardy::Scripts::Tower
