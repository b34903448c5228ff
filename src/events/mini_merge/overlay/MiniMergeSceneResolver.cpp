/*
 * Turns a configured scene name into the board scene to load. Resolve trims the name and accepts
 * it only when it has the board prefix and the injected predicate says it loads; otherwise it
 * falls back, trying the default scene before the legacy one. The predicate is the only state, set
 * once by the constructor and asked again at each call.
 */
#include "events/mini_merge/overlay/MiniMergeSceneResolver.h"

#include "platform/scene/SceneManager.h"

#include <stdexcept>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

namespace {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace

MiniMergeSceneResolver::MiniMergeSceneResolver(CanLoadScene canLoadScene) : _canLoadScene(std::move(canLoadScene)) {
    if (!_canLoadScene) throw std::invalid_argument("canLoadScene");
}

// The predicate keeps a reference to the scene manager, so the manager must outlive the resolver
// and its copies.
MiniMergeSceneResolver MiniMergeSceneResolver::CreateDefault(const ::platform::scene::SceneManager& scenes) {
    return MiniMergeSceneResolver([&scenes](const std::string& name) { return scenes.IsRegistered(name); });
}

MiniMergeSceneResolver::Resolution MiniMergeSceneResolver::Resolve(std::string_view configuredSceneName) const {
    const auto name = Trim(configuredSceneName);
    if (name.empty()) {
        if (_canLoadScene(DEFAULT_SCENE_NAME)) return {DEFAULT_SCENE_NAME, true};
        if (_canLoadScene(LEGACY_SCENE_NAME)) return {LEGACY_SCENE_NAME, false};
        return {DEFAULT_SCENE_NAME, true};
    }
    // A loadable scene that is no board scene would never announce the board,
    // and the window would wait for it with the input underneath blocked.
    std::string trimmed(name);
    if (IsMiniMergeSceneName(trimmed) && _canLoadScene(trimmed)) return {trimmed, false};
    return {FallbackSceneName(), true};
}

std::string MiniMergeSceneResolver::FallbackSceneName() const {
    if (_canLoadScene(DEFAULT_SCENE_NAME)) return DEFAULT_SCENE_NAME;
    if (_canLoadScene(LEGACY_SCENE_NAME)) return LEGACY_SCENE_NAME;
    // Neither scene loads here, yet a name is still returned: callers get a non-empty string, not
    // a promise that it loads.
    return DEFAULT_SCENE_NAME;
}

bool MiniMergeSceneResolver::IsMiniMergeSceneName(std::string_view name) {
    // The legacy name equals the prefix, so it passes too.
    return !name.empty() && name.starts_with(SCENE_NAME_PREFIX);
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
