#pragma once
#include <string>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Published on the global message broker when a chapter's step completes.
struct StoryStepCompletedAnalyticMessage {
    std::string chapterId;
    std::string stepId;
    std::string type;

    bool operator==(const StoryStepCompletedAnalyticMessage&) const = default;
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
