#pragma once
#include "story/tutorial/ITutorialService.h"

#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/CompositeDisposable.h"

#include <memory>
#include <string>

namespace Orchardy::Scripts::Story {

class IStoryService;

// Watches one feature tutorial: once a feature has activated it and the
// tutorial's own trigger holds, it marks the tutorial started and queues the
// chapter of the same id. Only Active is watched, so a started tutorial never
// fires again.
class Tutorial : public di::IInitializable, public di::IDisposable {
public:
    Tutorial(std::shared_ptr<IStoryService> storyService, std::shared_ptr<ITutorialService> tutorialService);
    ~Tutorial() override;

    void Dispose() override;
    // The tutorial's id, which is also its chapter's.
    virtual const std::string& id() const = 0;
    void Initialize() override;

protected:
    virtual void OnActivated() = 0;
    virtual void OnStarted() {}
    // Ends every wait of the watcher. The story refuses chapters until it
    // runs, and a refused chapter would be lost for good once the tutorial
    // is Started, so until then the tutorial stays Active and starts later.
    void Start();
    bool isStartRequested() const { return _startRequested; }

    std::shared_ptr<IStoryService> _storyService;
    std::shared_ptr<ITutorialService> _tutorialService;
    rx::CompositeDisposable _activationCollector;
    const rx::IReadOnlyReactiveProperty<ETutorialState>* _state = nullptr;

private:
    void StartNow();

    // A trigger stream may fire again in the same call that started the
    // tutorial, before its subscription is even stored.
    bool _startRequested = false;
};

// Login rewards need no further trigger: the tutorial starts on activation.
class LoginRewardsTutorial final : public Tutorial {
public:
    static constexpr const char* ID = "tutorial_login_rewards";
    using Tutorial::Tutorial;
    const std::string& id() const override;

protected:
    void OnActivated() override { Start(); }
};

} // namespace Orchardy::Scripts::Story
