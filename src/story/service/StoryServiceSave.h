#pragma once
#include "story/engine/StepCondition.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Story {

// The story's record "StoryService": the chapter position to resume, the
// chapters still owed and every chapter this save has enqueued.
struct StoryServiceSave {
    std::optional<std::string> chapterId;
    int stepIndex = -1;
    bool isFinished = true;
    std::optional<StepCondition> lastCondition;
    std::vector<std::string> promisedChapters;
    std::optional<std::vector<std::string>> trackedChapters;
};

// "sceneName" as a number, "inputAlterationData" keyed by input name with
// action numbers; missing keys keep the defaults above.
void to_json(nlohmann::json& json, const StoryServiceSave& save);
void from_json(const nlohmann::json& json, StoryServiceSave& save);

} // namespace Orchardy::Scripts::Story
