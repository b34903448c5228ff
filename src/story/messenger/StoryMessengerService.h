#pragma once
#include "story/messenger/IStoryMessengerService.h"

#include "platform/di/Interfaces.h"
#include "platform/rx/Subject.h"

#include <functional>
#include <memory>

namespace Orchardy::Scripts::Story::Messenger {

// Hands each scenario to the scene that presents it and waits until that
// scene is done with it.
class StoryMessengerService final : public IStoryMessengerService {
public:
    using Interfaces = di::Interfaces<IStoryMessengerService>;

    // The configured scenario of an id, or null; the game's come from the
    // static data's "StoryMessengerConfig".
    using ScenarioLookup = std::function<const StoryMessengerScenario*(const std::string& scenarioId)>;

    explicit StoryMessengerService(ScenarioLookup scenarios);

    rx::Observable<StoryRequest> onStoryRequested() const override;
    // An unknown id logs and completes. So does a scenario asked for while no
    // scene presents scenarios: nothing would ever complete it, and a chapter
    // would rest on its messenger step until the next start.
    task::Task<void> ShowScenario(const std::string& scenarioId) override;

private:
    ScenarioLookup _scenarios;
    rx::Subject<StoryRequest> _onStoryRequested;
    std::shared_ptr<int> _presenters = std::make_shared<int>(0);
};

} // namespace Orchardy::Scripts::Story::Messenger
