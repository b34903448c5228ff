#pragma once
#include "platform/math/Vector.h"
#include "platform/task/CancellationToken.h"
#include "platform/task/Task.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
class Node;
} // namespace platform::scene
namespace platform::ui {
class CanvasGroup;
class RectTransform;
} // namespace platform::ui

namespace Orchardy::Scripts::Core {

// The rise-and-fade of a toast, kept apart from the view templates so every
// toast class moves the same way. Template settings: "canvasGroup" (path of
// the node with the CanvasGroup, empty = the toast's own node) and "rise"
// (canvas units the toast travels, default 60).
class ToastMotion {
public:
    static constexpr float kSeconds = 0.3f;
    static constexpr int kRemoveMilliseconds = 300;

    ToastMotion() = default;
    explicit ToastMotion(platform::scene::ComponentSettings& settings);

    void Resolve(platform::scene::Node& toast);
    // Remembers where the toast stands; later displays start from there.
    void CaptureOrigin();
    // Fades in while rising from below its origin (out-back).
    void Display();
    // Fades out while rising further (in-back); the wait ends after the
    // fade, cancelled by `token`.
    task::Task<void> Remove(const task::CancellationToken& token);

    platform::ui::CanvasGroup* canvasGroup() const { return group_; }

private:
    std::string groupPath_;
    float rise_ = 60;
    platform::ui::CanvasGroup* group_ = nullptr;
    platform::ui::RectTransform* rect_ = nullptr;
    platform::Vector2 origin_{};
};

} // namespace Orchardy::Scripts::Core
