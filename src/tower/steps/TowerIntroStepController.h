#pragma once
#include "story/controllers/StepController.h"
#include "story/steps/TowerIntroStepData.h"

#include "platform/task/Task.h"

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
// play and the step fails, so the chapter does not hold the events queue.
class TowerIntroStepController final : public Story::StepControllers::StepController<Story::StepControllers::Data::TowerIntroStepData> {
public:
    static constexpr const char* NAME = "TowerIntroStepController";
    static std::shared_ptr<TowerIntroStepController> Create(di::Resolver& resolver);
    explicit TowerIntroStepController(std::shared_ptr<platform::scene::SceneManager> scenes) : _scenes(std::move(scenes)) {}
    ~TowerIntroStepController() override { *_alive = false; }
    std::string_view typeName() const override { return NAME; }

protected:
    void PrepareExecution(Action onPrepared) override;
    void Execute(Action onComplete) override;
    void Dispose() override;

private:
    static task::Task<void> PlayIntro(std::shared_ptr<bool> alive, TowerIntroStepController* self, ITowerSceneView* towerView,
                                      Action onComplete);

    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::shared_ptr<platform::scene::SceneManager> _scenes;
    ITowerSceneView* _towerView = nullptr;
};

} // namespace Orchardy::Scripts::Tower
