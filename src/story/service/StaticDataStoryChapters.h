#pragma once
#include "story/service/IStoryChapters.h"

#include <memory>

namespace Orchardy::Scripts::Data {
class IStaticDataService;
}

namespace Orchardy::Scripts::Story {

// The chapters of the static data's "StoryConfig".
class StaticDataStoryChapters final : public IStoryChapters {
public:
    explicit StaticDataStoryChapters(std::shared_ptr<Data::IStaticDataService> staticData);
    // Null also while the configuration is not loaded.
    std::shared_ptr<const StoryChapterData> FindChapter(const std::string& chapterId) const override;

private:
    std::shared_ptr<Data::IStaticDataService> _staticDataService;
};

} // namespace Orchardy::Scripts::Story
