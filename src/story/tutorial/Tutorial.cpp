/*
 * Carries a tutorial from activation to its queued chapter. Initialize waits for the Active state
 * and calls OnActivated, where the subclass decides when to call Start. Start waits for the story
 * if needed, and StartNow then does the actual work.
 */
#include "story/tutorial/Tutorial.h"

#include "story/service/IStoryService.h"

#include "platform/task/Forget.h"

namespace Orchardy::Scripts::Story {

Tutorial::Tutorial(std::shared_ptr<IStoryService> storyService, std::shared_ptr<ITutorialService> tutorialService)
    : _storyService(std::move(storyService)), _tutorialService(std::move(tutorialService)) {}

Tutorial::~Tutorial() { _activationCollector.Dispose(); }

void Tutorial::Dispose() { _activationCollector.Dispose(); }

void Tutorial::Initialize() {
    // id() is virtual, so this cannot move into the constructor.
    _state = &_tutorialService->GetTutorialState(id());
    _state->AsObservable()
        .First([](ETutorialState state) { return state == ETutorialState::Active; })
        .Subscribe([this](ETutorialState) { OnActivated(); })
        .AddTo(_activationCollector);
}

void Tutorial::Start() {
    if (_startRequested) return;
    _startRequested = true;
    // Clear, unlike Dispose, leaves the collector usable for the wait on the story below.
    _activationCollector.Clear();
    if (_storyService->isRunning().Value()) {
        StartNow();
        return;
    }
    _storyService->isRunning()
        .AsObservable()
        .First([](bool running) { return running; })
        .Subscribe([this](bool) {
            _activationCollector.Clear();
            StartNow();
        })
        .AddTo(_activationCollector);
}

void Tutorial::StartNow() {
    _tutorialService->StartTutorial(id());
    task::Forget(_storyService->EnqueueChapter(id(), -1));
    OnStarted();
}

const std::string& LoginRewardsTutorial::id() const {
    static const std::string kId = ID;
    return kId;
}

} // namespace Orchardy::Scripts::Story
