#pragma once
#include "data/static_data/FileRepository.h"
#include "story/engine/StepTypeRegistry.h"
#include "story/engine/StoryChapterData.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <string>

namespace Orchardy::Scripts::Story {

// Every chapter of the "StoryConfig" asset, parsed once when it loads.
// A file the parser cannot read throws (the repository stays unloaded, and the
// loader reports the message, which names the chapter); a step of an unknown
// kind is reported and keeps its slot as an UnknownStepData.
class StoryConfigRepository final : public Data::FileRepository {
public:
    StoryConfigRepository(std::unique_ptr<Data::IFileProvider> provider, StepTypeRegistry registry);

    const std::map<std::string, StoryChapterData>& storyChapters() const { return _storyChapters; }

protected:
    void OnLoaded(const std::string& fileData) override;

private:
    void ParseStoryChapters(const nlohmann::json& chapters);
    StoryChapterData ParseChapter(const std::string& chapterId, const nlohmann::json& text) const;
    std::shared_ptr<const StepControllers::Data::StepData> ParseStep(const std::string& chapterId, int index,
                                                                     const nlohmann::json& element) const;
    std::unique_ptr<StepControllers::Data::StepData> TryActivateStepType(const std::string& stepType) const;

    StepTypeRegistry _registry;
    std::map<std::string, StoryChapterData> _storyChapters;
};

} // namespace Orchardy::Scripts::Story
