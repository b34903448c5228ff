/*
 * Names the steps of a scene's load and unload.
 */
#pragma once

namespace Orchardy::Scripts::Core::Scenes {

enum class ESceneState { None = 0, Loading = 1, Loaded = 2, ContainerInitialized = 3, Unloading = 4, Unloaded = 5 };

} // namespace Orchardy::Scripts::Core::Scenes
