#pragma once
#include <optional>
#include <string>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Published on the global message broker when a story step starts; `type` is
// its controller's class name, `withAppStart` true for the first step a
// chapter start runs.
struct StoryStepStartedAnalyticMessage {
    // Null when the story has no chapter or step record to name.
    std::optional<std::string> chapterId;
    std::optional<std::string> stepId;
    std::string type;
    bool withAppStart = false;

    bool operator==(const StoryStepStartedAnalyticMessage&) const = default;
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
