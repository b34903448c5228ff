#pragma once
#include <string>

namespace Orchardy::Scripts::Story {

// Tutorial activation as the reward and field code starts tutorials.
class ITutorialService {
public:
    virtual ~ITutorialService() = default;
    // Creates the tutorial's record when missing and activates it when it has
    // not run; otherwise logs that it is already active or completed.
    virtual void ActivateTutorial(const std::string& tutorialId) = 0;
};

} // namespace Orchardy::Scripts::Story
