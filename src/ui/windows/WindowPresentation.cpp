/*
 * Controls a window's content group and plays its appear and disappear animations, both named by
 * paths in the template settings. The constructor only reads those paths; Resolve must run on the
 * window's node before the other steps have anything to act on. Prepare and Done enclose the data
 * set-up, and the task from Disappear is handed to CloseAfter, which closes the window once it
 * ends. Parts are held as references and looked up again at use, since they can be destroyed in
 * between.
 */
#include "ui/windows/WindowPresentation.h"

#include "ui/animations/AnimationBase.h"
#include "ui/windows/IWindowService.h"
#include "ui/windows/WindowStateAnimation.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/CanvasGroup.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Core {

WindowPresentation::WindowPresentation(platform::scene::ComponentSettings& settings)
    : contentPath_(settings.GetString("interactableContent", "")),
      appearPaths_(ReadPaths(settings, "appearAnimations")),
      disappearPaths_(ReadPaths(settings, "disappearAnimations")) {}

std::vector<std::string> WindowPresentation::ReadPaths(platform::scene::ComponentSettings& settings, const char* key) {
    std::vector<std::string> paths;
    const nlohmann::json* raw = settings.GetRaw(key);
    // An absent setting is valid and gives an empty list without reporting a problem.
    if (!raw) return paths;
    if (!raw->is_array()) {
        settings.AddProblem(key, "expected an array of node paths");
        return paths;
    }
    for (const nlohmann::json& entry : *raw) {
        if (!entry.is_string()) {
            settings.AddProblem(key, "expected an array of node paths");
            // One wrong entry drops the whole list: ["Pop", 3] gives no paths rather than just
            // "Pop".
            return {};
        }
        paths.push_back(entry.get<std::string>());
    }
    return paths;
}

void WindowPresentation::Resolve(platform::scene::Node& window) {
    // The group is optional. Without it, Prepare does nothing and Done goes straight to the
    // animations.
    if (!contentPath_.empty()) {
        platform::scene::Node* content = window.Find(contentPath_);
        _interactableContent = content ? content->GetComponent<platform::ui::CanvasGroup>() : nullptr;
        if (!_interactableContent)
            platform::Log::Warning("[Window] {}: no canvas group at '{}'", window.path(), contentPath_);
    }
    _appearAnimations = FindAnimations(window, appearPaths_, EClipKind::Appear);
    _disappearAnimations = FindAnimations(window, disappearPaths_, EClipKind::Disappear);
}

// The window's content usually carries both standard clips on one node: each
// list takes the clip meant for it, and any other animation when there is none.
AnimationBase* WindowPresentation::PickAnimation(platform::scene::Node& node, EClipKind kind) {
    AnimationBase* any = nullptr;
    for (AnimationBase* animation : node.GetComponents<AnimationBase>()) {
        const bool appear = dynamic_cast<WindowAppearAnimation*>(animation) != nullptr;
        const bool disappear = dynamic_cast<WindowDisappearAnimation*>(animation) != nullptr;
        if ((kind == EClipKind::Appear && appear) || (kind == EClipKind::Disappear && disappear)) return animation;
        // The standard clip of the opposite kind is never a fallback. Asked for Disappear, a node
        // with an appear clip and a custom animation gives the custom one; with the appear clip
        // alone it gives null.
        if (!any && !appear && !disappear) any = animation;
    }
    return any;
}

std::vector<platform::scene::Ref<AnimationBase>> WindowPresentation::FindAnimations(
    platform::scene::Node& window, const std::vector<std::string>& paths, EClipKind kind) {
    std::vector<platform::scene::Ref<AnimationBase>> found;
    for (const std::string& path : paths) {
        platform::scene::Node* node = window.Find(path);
        AnimationBase* animation = node ? PickAnimation(*node, kind) : nullptr;
        if (!animation) platform::Log::Warning("[Window] {}: no animation at '{}'", window.path(), path);
        // A failed lookup is stored as an empty reference, so the list keeps one entry per path
        // and the play loops skip the gap.
        found.emplace_back(animation);
    }
    return found;
}

void WindowPresentation::Prepare() {
    platform::ui::CanvasGroup* content = _interactableContent.get();
    if (!content) return;
    content->blocksRaycasts = false;
    content->alpha = 0;
}

// The group becomes visible and takes input before the first appear animation starts, not after
// the last one ends.
task::Task<void> WindowPresentation::Done() {
    if (platform::ui::CanvasGroup* content = _interactableContent.get()) {
        content->blocksRaycasts = true;
        content->alpha = 1;
    }
    return PlayAppear(_appearAnimations);
}

task::Task<void> WindowPresentation::Disappear() {
    return PlayDisappear(_disappearAnimations);
}

// The list is passed by value so that the coroutine owns its copy across the waits.
task::Task<void> WindowPresentation::PlayAppear(std::vector<platform::scene::Ref<AnimationBase>> animations) {
    for (const auto& ref : animations) {
        // Read inside the loop, because a later animation can be destroyed while an earlier one
        // plays.
        AnimationBase* animation = ref.get();
        if (!animation || !animation->node().activeInHierarchy()) continue;
        co_await animation->Animate();
    }
}

// Unlike PlayAppear, this does not skip animations on inactive nodes.
task::Task<void> WindowPresentation::PlayDisappear(std::vector<platform::scene::Ref<AnimationBase>> animations) {
    for (const auto& ref : animations) {
        // A missing entry (never found, or destroyed meanwhile) has nothing to play.
        AnimationBase* animation = ref.get();
        if (!animation) continue;
        co_await animation->Animate();
    }
}

// Holds the service by shared_ptr and the window by key only, so it needs no pointer to the window
// after the animations.
task::Task<void> WindowPresentation::CloseAfter(task::Task<void> animations, std::shared_ptr<IWindowService> service,
                                                std::type_index windowType) {
    co_await animations;
    if (service) service->CloseFor(windowType, "unknown");
}

} // namespace Orchardy::Scripts::Core
