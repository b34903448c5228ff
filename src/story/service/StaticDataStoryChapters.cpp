/*
 * Looks chapters up by id in the loaded story configuration and hands each out as a new shared
 * copy; a missing service, an unloaded configuration and an unknown id all give null.
 */
#include "story/service/StaticDataStoryChapters.h"

#include "story/engine/StoryConfigRepository.h"

#include "data/static_data/IStaticDataService.h"

namespace Orchardy::Scripts::Story {

StaticDataStoryChapters::StaticDataStoryChapters(std::shared_ptr<Data::IStaticDataService> staticData)
    : _staticDataService(std::move(staticData)) {}

std::shared_ptr<const StoryChapterData> StaticDataStoryChapters::FindChapter(const std::string& chapterId) const {
    if (!_staticDataService) return nullptr;
    const StoryConfigRepository& config = _staticDataService->storyConfig();
    if (!config.isLoaded()) return nullptr;
    const auto it = config.storyChapters().find(chapterId);
    if (it == config.storyChapters().end()) return nullptr;
    // Copied so the result does not depend on the configuration's map.
    return std::make_shared<const StoryChapterData>(it->second);
}

} // namespace Orchardy::Scripts::Story
