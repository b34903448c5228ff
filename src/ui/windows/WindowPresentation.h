#pragma once
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace platform::scene {
class ComponentSettings;
class Node;
} // namespace platform::scene
namespace platform::ui {
class CanvasGroup;
}

namespace Orchardy::Scripts::Core {

class AnimationBase;
class IWindowService;

// What a window template sets on its window: the content group that fades
// in and takes input, and the animations played on appear and disappear.
// Template settings, as paths below the window's node:
//   "interactableContent": "Content"
//   "appearAnimations": ["Content/Pop"], "disappearAnimations": ["Content/Fade"]
class WindowPresentation {
public:
    WindowPresentation() = default;
    explicit WindowPresentation(platform::scene::ComponentSettings& settings);

    // Finds the named parts below `window`; a path that names nothing is
    // logged and left out.
    void Resolve(platform::scene::Node& window);

    // Before set-up: content hidden and click-through.
    void Prepare();
    // After set-up: content shown and taking input, then each appear
    // animation that exists and is active, one after another.
    task::Task<void> Done();
    // Every disappear animation, one after another.
    task::Task<void> Disappear();

    // Plays `animations`, then asks the window service to close `windowType`.
    static task::Task<void> CloseAfter(task::Task<void> animations, std::shared_ptr<IWindowService> service,
                                       std::type_index windowType);

    // A template setting that lists node paths ("appearAnimations": ["Pop", "Fade"]); a
    // setting that is not an array of texts is a problem of the template and gives none.
    static std::vector<std::string> ReadPaths(platform::scene::ComponentSettings& settings, const char* key);

private:
    static task::Task<void> PlayAppear(std::vector<platform::scene::Ref<AnimationBase>> animations);
    static task::Task<void> PlayDisappear(std::vector<platform::scene::Ref<AnimationBase>> animations);
    enum class EClipKind { Appear, Disappear };
    static AnimationBase* PickAnimation(platform::scene::Node& node, EClipKind kind);
    static std::vector<platform::scene::Ref<AnimationBase>> FindAnimations(platform::scene::Node& window,
                                                                           const std::vector<std::string>& paths,
                                                                           EClipKind kind);

    std::string contentPath_;
    std::vector<std::string> appearPaths_;
    std::vector<std::string> disappearPaths_;
    platform::scene::Ref<platform::ui::CanvasGroup> _interactableContent;
    std::vector<platform::scene::Ref<AnimationBase>> _appearAnimations;
    std::vector<platform::scene::Ref<AnimationBase>> _disappearAnimations;
};

} // namespace Orchardy::Scripts::Core
