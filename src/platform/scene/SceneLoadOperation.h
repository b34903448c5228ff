#pragma once
#include <functional>
#include <string>
#include <vector>

namespace platform::scene {

class Scene;
enum class LoadSceneMode { Single, Additive };

// A scene load or unload in flight. The manager carries it out at the start
// of the next frame; progress runs from 0 to 1 over its steps (the scenes a
// single load unloads, then the build of the new one).
class SceneLoadOperation {
public:
    enum class Kind { Load, Unload };

    SceneLoadOperation(Kind kind, std::string sceneName, LoadSceneMode mode)
        : kind_(kind), sceneName_(std::move(sceneName)), mode_(mode) {}

    Kind kind() const { return kind_; }
    const std::string& sceneName() const { return sceneName_; }
    LoadSceneMode mode() const { return mode_; }
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool succeeded() const { return done_ && error_.empty(); }
    // Empty unless the operation failed.
    const std::string& error() const { return error_; }
    // The loaded scene once a load succeeded; valid while that scene stays loaded.
    Scene* scene() const { return scene_; }

    // Called with each new progress value.
    void OnProgress(std::function<void(float)> handler) { progressHandlers_.push_back(std::move(handler)); }
    // Called once when done; at once if it already is.
    void OnCompleted(std::function<void(const SceneLoadOperation&)> handler);

    // Used by the manager.
    void ReportProgress(float progress);
    void Complete(Scene* scene, std::string error);

private:
    Kind kind_;
    std::string sceneName_;
    LoadSceneMode mode_;
    float progress_ = 0;
    bool done_ = false;
    std::string error_;
    Scene* scene_ = nullptr;
    std::vector<std::function<void(float)>> progressHandlers_;
    std::vector<std::function<void(const SceneLoadOperation&)>> completedHandlers_;
};

} // namespace platform::scene
