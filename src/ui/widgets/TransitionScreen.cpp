/*
 * Covers the screen and opens it again by scaling up one of two masks. Awake finds and closes both
 * masks and hides the node; CoverScreen activates the node, and PlayOpening grows the chosen mask
 * and leaves HideAfter to deactivate the node. PlayOpening does not activate the node itself, so
 * CoverScreen has to come first.
 */
#include "ui/widgets/TransitionScreen.h"

#include "core/extensions/EaseName.h"
#include "core/extensions/TweenExtensions.h"
#include "ui/widgets/NodeTweens.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"
#include "platform/task/CompletedTasks.h"
#include "platform/tween/NodeTweens.h"

namespace Orchardy::Scripts::Core {

namespace {

// A missing "ease" quietly means InQuad. An unknown name also yields InQuad, but is recorded as a
// problem on the settings.
platform::tween::Ease ReadEase(platform::scene::ComponentSettings& settings) {
    const auto fallback = platform::tween::Ease::InQuad;
    if (!settings.Has("ease")) return fallback;
    const auto ease = ParseEaseName(settings.GetString("ease", ""));
    if (!ease) settings.AddProblem("ease", "not a known ease name");
    return ease.value_or(fallback);
}

// An empty path counts as a missing mask and is logged; it does not stand for the root itself.
// Callers must cope with null.
platform::scene::Node* FindStencil(const platform::scene::Node& root, const std::string& path) {
    platform::scene::Node* stencil = path.empty() ? nullptr : root.Find(path);
    if (!stencil) platform::Log::Error("[TransitionScreen] {}: no mask at \"{}\"", root.path(), path);
    return stencil;
}

void Close(platform::scene::Node* stencil) {
    if (stencil) stencil->SetActive(false);
}

// Hides the screen once the mask has fully opened; a screen destroyed
// meanwhile is left alone (the wait ends canceled before this point).
task::Task<void> HideAfter(task::Task<void> opening, platform::scene::Ref<platform::scene::Node> screen) {
    co_await opening;
    if (platform::scene::Node* node = screen.get()) node->SetActive(false);
}

} // namespace

TransitionScreen::TransitionScreen(platform::scene::ComponentSettings& settings)
    : _toTowerScreenStencilPath(settings.GetString("toTowerScreenStencil", "")),
      _toMergeScreenStencilPath(settings.GetString("toMergeScreenStencil", "")),
      _toTowerScreenStencilMaxSize(settings.GetFloat("toTowerScreenStencilMaxSize", 1)),
      _toMergeScreenStencilMaxSize(settings.GetFloat("toMergeScreenStencilMaxSize", 1)),
      _duration(settings.GetFloat("duration", 0.5f)),
      _ease(ReadEase(settings)) {}

void TransitionScreen::Awake() {
    _toTowerScreenStencil = FindStencil(node(), _toTowerScreenStencilPath);
    _toMergeScreenStencil = FindStencil(node(), _toMergeScreenStencilPath);
    Close(_toTowerScreenStencil);
    Close(_toMergeScreenStencil);
    node().SetActive(false);
}

void TransitionScreen::CoverScreen() {
    node().SetActive(true);
    Close(_toTowerScreenStencil);
    Close(_toMergeScreenStencil);
}

task::Task<void> TransitionScreen::PlayToMergeScreenOpening() {
    return PlayOpening(_toMergeScreenStencil, _toMergeScreenStencilMaxSize);
}

task::Task<void> TransitionScreen::PlayToTowerScreenOpening() {
    return PlayOpening(_toTowerScreenStencil, _toTowerScreenStencilMaxSize);
}

void TransitionScreen::TestPlayToMergeScreenOpening() {
    CoverScreen();
    (void)PlayToMergeScreenOpening();
}

// Not a coroutine: mask and tween are set up during the call, so the growth starts even for a
// caller that drops the task.
task::Task<void> TransitionScreen::PlayOpening(platform::scene::Node* stencil, float maxSize) {
    if (!stencil) {
        node().SetActive(false);
        return task::CompletedTask();
    }
    stencil->SetActive(true);
    // The tween starts from the current scale, so a mask left at full size by an earlier opening
    // must go back to zero first. With the defaults it then grows from 0 to 1 in 0.5 seconds, and
    // InQuad puts it at 0.25 after half that time.
    stencil->setLocalScale({0, 0, 0});
    auto tween = platform::tween::DOScale(stencil, platform::Vector3{maxSize, maxSize, maxSize}, _duration)
                     .SetEase(_ease)
                     .SetLink(&node());
    return HideAfter(TweenExtensions::AsTask(tween), platform::scene::Ref<platform::scene::Node>(&node()));
}

} // namespace Orchardy::Scripts::Core
