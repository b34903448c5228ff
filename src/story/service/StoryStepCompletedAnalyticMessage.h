#pragma once
#include <optional>
#include <string>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Published on the global message broker when a chapter's step completes.
struct StoryStepCompletedAnalyticMessage {
    // Null when the story has no chapter or step record to name.
    std::optional<std::string> chapterId;
    std::optional<std::string> stepId;
    std::string type;

    bool operator==(const StoryStepCompletedAnalyticMessage&) const = default;
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
