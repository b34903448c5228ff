#pragma once
#include <memory>
#include <string>

namespace Orchardy::Scripts::Story {

struct StoryChapterData;

// Where the story looks chapters up when one starts.
class IStoryChapters {
public:
    virtual ~IStoryChapters() = default;
    // Null when the story configuration holds no chapter of that id.
    virtual std::shared_ptr<const StoryChapterData> FindChapter(const std::string& chapterId) const = 0;
};

} // namespace Orchardy::Scripts::Story
