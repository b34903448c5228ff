#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Story::StepControllers::Data {
class StepData;
}

namespace Orchardy::Scripts::Story {

// One parsed chapter: one step per element of its file, in file order.
// Steps are shared so a running chapter keeps them past a reload.
struct StoryChapterData {
    std::string id;
    std::vector<std::shared_ptr<const StepControllers::Data::StepData>> steps;
};

} // namespace Orchardy::Scripts::Story
