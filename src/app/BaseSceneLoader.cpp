/*
 * Runs the project setup once, ahead of the first scene load, and otherwise forwards to the
 * wrapped loader.
 */
#include "app/BaseSceneLoader.h"

namespace app {

task::Task<void> BaseSceneLoader::LoadScene(std::string sceneName, bool additive) {
    if (setUpProject_) {
        auto setUp = std::move(setUpProject_);
        // A moved-from std::function may still test true, so the explicit null is what keeps setup
        // to one run.
        setUpProject_ = nullptr;
        setUp();
    }
    return loader_.LoadScene(std::move(sceneName), additive);
}

task::Task<void> BaseSceneLoader::UnloadScene(std::string sceneName) { return loader_.UnloadScene(std::move(sceneName)); }

} // namespace app
